#include "platform/assets/AssetLibrary.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/assets/PackageFormat.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/ClassName.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Timeline.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/runtime/StaticStates.hpp"
#include "platform/text/TextField.hpp"
#include "platform/text/TextFormat.hpp"

namespace platform {

namespace {

using PackagePtr = std::shared_ptr<const AssetPackage>;

bool isClipBase(std::string_view base) {
    const BaseKind* kind = AssetLibrary::gI().baseKind(base);
    return kind && kind->clip;
}

// The children of a symbol of this kind are states, made as outlines (see makeChild).
bool holdsStates(std::string_view base) {
    const BaseKind* kind = AssetLibrary::gI().baseKind(base);
    return kind && kind->childrenAreStates;
}

// The transform of a placed child; a text field's box origin is part of it.
Matrix childMatrix(const AssetChild& c, int frame) {
    Matrix m = c.matrixOn(frame);
    if (c.kind == AssetChild::Kind::Text) {
        const double x = c.text.x, y = c.text.y;
        m = Matrix(m.a, m.b, m.c, m.d, m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty);
    }
    return m;
}

// An object made for a symbol; with a pool, the object itself is made in it (not its children).
std::shared_ptr<DisplayObject> build(const PackagePtr& pkg, const AssetSymbol& s,
                                     const std::shared_ptr<ObjectPool>& pool = nullptr);

// The symbol's class in the registry's form, worked out once per symbol: every instance asks for it.
const std::string& runtimeClassName(const AssetSymbol& s) {
    if (s.runtimeNameOf != s.className || (s.runtimeName.empty() && !s.className.empty())) {
        s.runtimeName = ClassRegistry::canonicalName(s.className);
        s.runtimeNameOf = s.className;
    }
    return s.runtimeName;
}

// Set while the states of a symbol whose kind holds states are made. A state switcher keeps only the
// class, name, transform and filters of each state child and makes the state again from its class each
// time it is shown, so those children are made as outlines: the right class and placement, no drawing
// inside. Drawing them in full would make an animated object hundreds of objects thrown away at once.
thread_local bool gOutline = false;

struct OutlineScope {
    explicit OutlineScope(bool on) : saved(gOutline) { gOutline = on; }
    ~OutlineScope() { gOutline = saved; }
    bool saved;
};

// Symbols being made, one inside the other. A package checks its own nesting, but a child symbol with a
// class is made through the class registry, maybe from another package whose art places the first one
// again: such a loop is stopped here instead of running until the stack is gone.
thread_local int gNesting = 0;
constexpr int kMaxNesting = 256;

struct NestingScope {
    explicit NestingScope(const AssetSymbol& s) {
        if (gNesting >= kMaxNesting)
            throw PackageError(s.package, "", s.id,
                               "places symbols inside each other without end (through other packages)");
        ++gNesting;
    }
    ~NestingScope() { --gNesting; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

// The object of a placed child, before its placement. `inStates`: the child is a state of a state container.
std::shared_ptr<DisplayObject> makeChild(const PackagePtr& pkg, const AssetChild& c, bool inStates = false) {
    switch (c.kind) {
        case AssetChild::Kind::Symbol: {
            const AssetSymbol& s = *c.symbol;
            const NestingScope nesting(s);
            const std::string& cls = runtimeClassName(s);
            const bool outline = inStates && !cls.empty() && AssetLibrary::gI().ownsClass(cls);
            OutlineScope scope(outline);
            if (!cls.empty()) {
                auto& reg = ClassRegistry::instance();
                if (reg.has(cls)) return reg.createDisplayObject(cls);
            }
            return build(pkg, s);
        }
        case AssetChild::Kind::Shape: {
            auto shape = std::make_shared<Shape>();
            shape->graphics().copyFrom(*c.graphics);
            return shape;
        }
        case AssetChild::Kind::Text: {
            auto tf = TextField::create();
            TextFormat fmt(c.text.font.empty() ? std::nullopt : std::optional<std::string>(c.text.font),
                           c.text.size, c.text.color, c.text.bold, std::nullopt, std::nullopt, c.text.align);
            tf->setDefaultTextFormat(fmt);
            tf->setMultiline(c.text.multiline);
            tf->setWordWrap(c.text.wordWrap);
            tf->setWidth(c.text.width);
            tf->setHeight(c.text.height);
            if (c.text.input)
                tf->setType("input");
            else
                tf->setSelectable(false);
            tf->setText(c.text.text);
            return tf;
        }
        case AssetChild::Kind::Image:
            return Bitmap::create(c.image, PixelSnapping::AUTO, true);
    }
    return nullptr;
}

void placeEager(DisplayObject& o, const AssetChild& c) {
    if (!c.name.empty()) o.setName(c.name);
    o.setMatrix(childMatrix(c, c.first));
    const ColorTransform ct = c.colorOn(c.first);
    if (!(ct == ColorTransform())) o.setColorTransform(ct);
    if (!c.filters.empty()) o.setFilters(c.filters);
    if (!c.visible) o.setVisible(false);
}

void addChildren(const PackagePtr& pkg, DisplayObjectContainer& target, const std::vector<AssetChild>& list,
                 bool states = false) {
    for (const auto& c : list) {
        if (c.first != 1) continue;  // a single-frame list: every child is on frame 1
        auto obj = makeChild(pkg, c, states);
        placeEager(*obj, c);
        target.addChild(std::move(obj));
    }
}

std::shared_ptr<const Timeline> timelineOf(const PackagePtr& pkg, const AssetSymbol& s) {
    if (s.timeline) return s.timeline;
    auto tl = std::make_shared<Timeline>(s.frames);
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        const AssetChild* c = &s.children[i];
        ChildPlacement p;
        p.instanceName = c->name;
        p.depth = static_cast<int>(i);
        p.filters = c->filters;
        p.visible = c->visible;
        // The timeline is kept in the package's own symbol, so its factories hold the package weakly (a
        // strong hold would keep every package alive for ever). Clips hold the package through their
        // timeline (timelineForClip): it is alive whenever a clip makes children from it.
        const bool states = holdsStates(s.base);
        p.factory = [weak = std::weak_ptr<const AssetPackage>(pkg), c,
                     states]() -> std::shared_ptr<DisplayObject> {
            const PackagePtr held = weak.lock();
            return held ? makeChild(held, *c, states) : std::make_shared<Sprite>();
        };
        for (int f = c->first; f <= c->last; ++f) {
            p.matrix = childMatrix(*c, f);
            p.colorTransform = c->colorOn(f);
            tl->place(f, p);
        }
    }
    for (const auto& [label, frame] : s.labels) tl->addLabel(label, frame);
    s.timeline = tl;
    return tl;
}

// The symbol's timeline, handed to a clip with the package attached: the package stays as long as the clip.
std::shared_ptr<const Timeline> timelineForClip(const PackagePtr& pkg, const AssetSymbol& s) {
    struct Hold {
        PackagePtr package;
        std::shared_ptr<const Timeline> timeline;
    };
    auto hold = std::make_shared<const Hold>(Hold{pkg, timelineOf(pkg, s)});
    return std::shared_ptr<const Timeline>(hold, hold->timeline.get());
}

// Fills an object made for a symbol: a clip gets the timeline, any other container the children.
void fill(const PackagePtr& pkg, DisplayObject& target, const AssetSymbol& s) {
    if (s.base == "button") {
        if (auto* b = target.asButton()) {
            auto state = [&](const char* name) -> std::shared_ptr<DisplayObject> {
                auto it = s.states.find(name);
                if (it == s.states.end()) return nullptr;
                auto sprite = std::make_shared<Sprite>();
                addChildren(pkg, *sprite, it->second);
                return sprite;
            };
            b->setUpState(state("up"));
            b->setOverState(state("over"));
            b->setDownState(state("down"));
            b->setHitTestState(state("hit"));
            return;
        }
    }
    auto* container = target.asContainer();
    if (!container)
        throw PackageError(pkg->name(), pkg->file(), s.id,
                           "cannot be drawn into an object that holds no children");
    auto* clip = target.asMovieClip();
    if (clip && s.frames > 1) {
        clip->setTimeline(timelineForClip(pkg, s));
        return;
    }
    addChildren(pkg, *container, s.children, holdsStates(s.base));
}

std::shared_ptr<DisplayObject> build(const PackagePtr& pkg, const AssetSymbol& s,
                                     const std::shared_ptr<ObjectPool>& pool) {
    const bool outline = gOutline;
    gOutline = false;  // only the state itself is an outline, never what its code may make inside it
    std::shared_ptr<DisplayObject> obj;
    if (s.className.empty()) {
        // A symbol without a class of its own is a plain clip.
        obj = makePooled<MovieClip>(pool);
    } else {
        auto& reg = ClassRegistry::instance();
        const std::string baseName = AssetLibrary::gI().baseClassName(s.base);
        const auto* info = reg.find(baseName);
        if (s.base == "button")
            obj = makePooled<SimpleButton>(pool);
        else if (info && info->factory && baseName != "platform::Sprite" && baseName != "platform::MovieClip")
            obj = reg.createDisplayObject(baseName, pool);  // the code class of the base kind
        else if (isClipBase(s.base) || s.frames > 1)
            obj = makePooled<MovieClip>(pool);
        else
            obj = makePooled<Sprite>(pool);
    }
    if (!outline) fill(pkg, *obj, s);
    return obj;
}

}  // namespace

AssetLibrary& AssetLibrary::gI() {
    static AssetLibrary lib;
    return lib;
}

AssetLibrary::AssetLibrary() {
    // The runtime's own kinds; their classes are the runtime's and always registered.
    auto own = [this](const char* name, const char* className, const char* superName, bool clip) {
        BaseKind kind;
        kind.name = name;
        kind.className = className;
        kind.superName = superName;
        kind.clip = clip;
        registerBaseKind(std::move(kind));
    };
    for (const char* plain : {"container", "text", "bitmap"})
        own(plain, "platform::Sprite", "platform::DisplayObjectContainer", false);
    own("clip", "platform::MovieClip", "platform::Sprite", true);
    own("button", "platform::SimpleButton", "platform::InteractiveObject", false);
    // Back to no package loaded and no error met (base kinds are code's registrations and stay).
    StaticStates::add("platform::AssetLibrary", [] {
        gI().unloadAll();
        gI().clearErrors();
    });
}

void AssetLibrary::registerBaseKind(BaseKind kind) {
    if (kind.name.empty() || kind.className.empty())
        throw std::invalid_argument("registerBaseKind: a base kind needs a name and a class");
    kind.className = ClassRegistry::canonicalName(kind.className);
    kind.superName = ClassRegistry::canonicalName(kind.superName);
    const std::string name = kind.name;
    baseKinds_.insert_or_assign(name, std::move(kind));
}

const BaseKind* AssetLibrary::baseKind(std::string_view name) const {
    auto it = baseKinds_.find(name);
    return it == baseKinds_.end() ? nullptr : &it->second;
}

std::string AssetLibrary::baseClassName(std::string_view base) const {
    if (const BaseKind* kind = baseKind(base)) return kind->className;
    return ClassRegistry::canonicalName(base);
}

std::shared_ptr<const AssetPackage> AssetLibrary::load(const std::filesystem::path& file) {
    try {
        return add(AssetPackage::fromFile(file));
    } catch (const PackageError& e) {
        errors_.push_back(e);
        throw;
    }
}

std::shared_ptr<const AssetPackage> AssetLibrary::add(std::shared_ptr<AssetPackage> package) {
    PackagePtr pkg = std::move(package);
    auto& reg = ClassRegistry::instance();
    // Bases given as full class names must be classes that code registered.
    for (const auto& s : pkg->symbols()) {
        if (AssetPackage::isBuiltinBase(s->base) || baseKind(s->base)) continue;
        if (!reg.has(s->base) || owners_.count(ClassRegistry::canonicalName(s->base)))
            throw PackageError(pkg->name(), pkg->file(), s->id, "has an unknown base kind '" + s->base + "'");
    }
    unload(pkg->name());
    packages_.push_back(pkg);
    registerSymbols(pkg);
    return pkg;
}

void AssetLibrary::registerSymbols(const PackagePtr& pkg) {
    auto& reg = ClassRegistry::instance();
    // Stand-ins for base classes that no code registered yet, so that superclass chains hold.
    for (const auto& [name, kind] : baseKinds_)
        if (!reg.has(kind.className)) reg.registerClass(kind.className, kind.superName, kind.factory);
    for (const auto& s : pkg->symbols()) {
        if (s->className.empty()) continue;
        const std::string canonical = ClassRegistry::canonicalName(s->className);
        if (owners_.count(canonical) && !stillOurs(canonical))
            owners_.erase(canonical);  // code took the name
        const bool ours = owners_.count(canonical) > 0;
        if (reg.has(canonical) && !ours) continue;  // a code class: its code takes the art with populate()
        if (ours && s->shared) continue;            // the package that owns it, or an earlier copy, stays
        const AssetSymbol* sym = s.get();
        reg.registerClass(
            canonical, baseClassName(s->base),
            [pkg, sym] { return std::static_pointer_cast<EventDispatcher>(build(pkg, *sym)); },
            [pkg, sym](const std::shared_ptr<ObjectPool>& pool) {
                return std::static_pointer_cast<EventDispatcher>(build(pkg, *sym, pool));
            });
        owners_[canonical] = Owner{pkg->name(), reg.find(canonical)};
    }
}

std::vector<PackageError> AssetLibrary::loadAll(const std::filesystem::path& dir,
                                                const std::vector<std::string>& names) {
    std::vector<PackageError> failed;
    for (const auto& n : names) {
        const auto file = dir / (n + std::string(platform::package::kExtension));
        try {
            load(file);
        } catch (const PackageError& e) {
            ErrorLog::report("AssetLibrary::loadAll", e.what());
            failed.push_back(e);
        } catch (const std::exception& e) {
            // Whatever else a package makes go wrong is its own failure too: the others load all the same.
            PackageError error(n, file.string(), "", std::string("cannot be loaded: ") + e.what());
            ErrorLog::report("AssetLibrary::loadAll", error.what());
            errors_.push_back(error);
            failed.push_back(std::move(error));
        }
    }
    return failed;
}

void AssetLibrary::unload(std::string_view packageNameView) {
    // A copy: the name may be the package's own (unloadAll passes it), which goes with the package.
    const std::string packageName(packageNameView);
    auto it = std::find_if(packages_.begin(), packages_.end(),
                           [&](const PackagePtr& p) { return p->name() == packageName; });
    if (it == packages_.end()) return;
    packages_.erase(it);
    auto& reg = ClassRegistry::instance();
    for (auto o = owners_.begin(); o != owners_.end();) {
        if (o->second.package == packageName) {
            if (stillOurs(o->first))
                reg.unregisterClass(o->first);  // never a class that code registered since
            o = owners_.erase(o);
        } else {
            ++o;
        }
    }
    // Shared copies of what the package owned may still be held by the others.
    for (const auto& p : packages_) registerSymbols(p);
}

void AssetLibrary::unloadAll() {
    while (!packages_.empty()) unload(packages_.back()->name());
}

bool AssetLibrary::stillOurs(std::string_view canonical) const {
    auto o = owners_.find(canonical);
    return o != owners_.end() && ClassRegistry::instance().find(canonical) == o->second.info;
}

bool AssetLibrary::ownsClass(std::string_view name) const {
    // A name with "::", or without a point, is its own canonical name.
    if (name.find("::") != std::string_view::npos || name.find('.') == std::string_view::npos)
        return stillOurs(name);
    return stillOurs(ClassRegistry::canonicalName(name));
}

std::shared_ptr<const AssetPackage> AssetLibrary::package(std::string_view name) const {
    for (const auto& p : packages_)
        if (p->name() == name) return p;
    return nullptr;
}

std::vector<std::string> AssetLibrary::loadedPackages() const {
    std::vector<std::string> v;
    for (const auto& p : packages_) v.push_back(p->name());
    return v;
}

const std::string* AssetLibrary::findSound(std::string_view soundName) const {
    for (auto it = packages_.rbegin(); it != packages_.rend(); ++it)
        if (const std::string* s = (*it)->findSound(soundName)) return s;
    return nullptr;
}

const AssetSymbol* AssetLibrary::findSymbol(std::string_view name) const {
    const std::string d = ClassName::toDotted(name);
    if (auto o = owners_.find(ClassRegistry::canonicalName(d)); o != owners_.end())
        if (auto p = package(o->second.package))
            if (const auto* s = p->find(d)) return s;
    for (const auto& p : packages_)
        if (const auto* s = p->find(d); s && !s->className.empty()) return s;
    return nullptr;
}

std::shared_ptr<DisplayObject> AssetLibrary::create(std::string_view name) const {
    const AssetSymbol* s = findSymbol(name);
    if (!s) throw PackageError("", "", std::string(name), "no loaded package holds this symbol");
    auto& reg = ClassRegistry::instance();
    if (reg.has(s->className)) return reg.createDisplayObject(s->className);
    return build(package(s->package), *s);
}

void AssetLibrary::populate(DisplayObject& target, std::string_view name) const {
    const AssetSymbol* s = findSymbol(name);
    if (!s) throw PackageError("", "", std::string(name), "no loaded package holds this symbol");
    fill(package(s->package), target, *s);
}

}  // namespace platform
