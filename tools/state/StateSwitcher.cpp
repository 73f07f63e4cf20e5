/*
 * Keeps the named looks of one display container and shows at most one of them at a time. The
 * constructor fills three lookups (by index, name and class) from the shared layout table when it
 * has an entry for the container's class, merges in the authored children, then shows the initial
 * state unless deferred. A switch resolves a selector to a description, destroys the shown
 * instance, builds a new one with StateDesc::gen() and sends a StateEvent. The lookups share their
 * description objects, and a slot of the index list may be empty.
 */
#include "tools/state/StateSwitcher.hpp"

#include <charconv>
#include <cmath>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/display/ClassRegistry.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/GameConfig.hpp"
#include "tools/Tools.hpp"
#include "tools/state/IStateIgnored.hpp"
#include "tools/state/StateEvent.hpp"
#include "utils/ArrayTools.hpp"
#include "utils/Rounding.hpp"

namespace tools::state {

namespace {

// Also bounds the memory a layout line can claim, since loadFromTable() resizes the index list up
// to the number it reads.
constexpr int MAX_TABLE_INDEX = 4096;  // a layout entry never numbers states beyond this

std::string numberText(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Splits at each bar and accepts the text only as a whole: each part must be one finite number
// with nothing after it, and there must be exactly count parts. With count 6, "1|0|0|1|5|7" gives
// six values, while "1|0|0|1|5|" fails because std::stod throws on the empty last part.
std::optional<std::vector<double>> numbers(const std::string& text, std::size_t count) {
    std::vector<double> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        const std::string part =
            text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        try {
            std::size_t used = 0;
            const double v = std::stod(part, &used);
            if (used != part.size() || !std::isfinite(v)) return std::nullopt;
            out.push_back(v);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

// Works in one pass over the input, so the ampersand of an entity just written is not escaped
// again. Apostrophes stay as they are, which suits attributes written between double quotes.
std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool isIdentity(const platform::ColorTransform& ct) {
    return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 &&
           ct.alphaMultiplier == 1 && ct.redOffset == 0 && ct.greenOffset == 0 && ct.blueOffset == 0 &&
           ct.alphaOffset == 0;
}

// Uses the field order that loadFromTable() reads back; an identity matrix would be 1|0|0|1|0|0.
std::string matrixToDesc(const platform::Matrix& m) {
    return numberText(m.a) + "|" + numberText(m.b) + "|" + numberText(m.c) + "|" + numberText(m.d) + "|" +
           numberText(m.tx) + "|" + numberText(m.ty);
}

// Eight fields, the four multipliers before the four offsets, the count loadFromTable() asks for.
std::string colorTransformToDesc(const platform::ColorTransform& c) {
    return numberText(c.redMultiplier) + "|" + numberText(c.greenMultiplier) + "|" +
           numberText(c.blueMultiplier) + "|" + numberText(c.alphaMultiplier) + "|" +
           numberText(c.redOffset) + "|" + numberText(c.greenOffset) + "|" + numberText(c.blueOffset) + "|" +
           numberText(c.alphaOffset);
}

}  // namespace

// ---- selectors ----

StateSelector::StateSelector(double number) {
    // Whole values become an index, so 2.0 selects like 2, while 1.5, NaN and infinities are kept
    // as text for the error message. The range test comes before the cast because converting a
    // double that does not fit an int is undefined.
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 2147483647.0)
        value_ = static_cast<int>(number);
    else
        value_ = Unsupported{numberText(number)};
}

StateSelector StateSelector::unsupported(std::string text) {
    return StateSelector(Unsupported{std::move(text)});
}

std::string StateSelector::toString() const {
    if (const int* i = std::get_if<int>(&value_)) return std::to_string(*i);
    if (const std::string* s = std::get_if<std::string>(&value_)) return *s;
    if (const StateClass* c = std::get_if<StateClass>(&value_)) return "[class " + c->name + "]";
    return std::get<Unsupported>(value_).text;
}

// ---- the switcher ----

void StateSwitcher::setStateTable(std::optional<Table> table) {
    table_ = std::move(table);
}
// Read at each random pick, so existing switchers follow a change at once. An empty function
// brings back the default source.
void StateSwitcher::setRandom(std::function<double()> random) {
    random_ = std::move(random);
}

bool StateSwitcher::isVirtualClass(const std::string& qualifiedName) {
    // The art tool names the classes it makes for symbols without one after the scene file ("_fla"), and
    // a symbol with no class at all is a plain clip.
    return qualifiedName == "platform::MovieClip" || qualifiedName.find("_fla::") != std::string::npos ||
           qualifiedName.find("_fla.") != std::string::npos;
}

StateSwitcher::StateSwitcher(std::shared_ptr<platform::DisplayObjectContainer> container,
                             StateSelector initial, platform::Listener changeListener, bool defer)
    : container_(std::move(container)) {
    if (!container_) throw std::invalid_argument("StateSwitcher: no container");
    // Added before the first setState() below, so that the listener also hears of the initial
    // state.
    if (changeListener) addEventListener(StateEvent::ON_CHANGE, changeListener);
    const std::string containerClass = platform::getQualifiedClassName(*container_);
    const ContainerStates* entry = nullptr;
    if (table_) {
        const auto it = table_->find(containerClass);
        if (it != table_->end()) entry = &it->second;
    }
    // Above debug level 2, authored children take the place of the table entry. A single child not
    // marked IStateIgnored, of whatever type, counts as authored. parse() is still told there is a
    // table, which changes no number here: an empty list is filled 0, 1, 2 either way.
    if (entry) {
        bool authored = false;
        for (const auto& child : container_->children())
            if (!dynamic_cast<const IStateIgnored*>(child.get())) authored = true;
        if (!(GameConfig::debugLevel > 2 && authored)) loadFromTable(*entry);
    }
    parse(entry != nullptr);
    // When deferred, nothing is shown and index() gives -1 until the first successful setState().
    if (!defer) setState(initial);
}

void StateSwitcher::loadFromTable(const ContainerStates& entry) {
    for (const auto& [name, e] : entry) {
        int idx = 0;
        // A missing index means 0. Otherwise the whole text must be a number in range: "12a" stops
        // before the end and "5000" is above the limit, so both lines are skipped.
        if (!e.index.empty()) {
            const auto r = std::from_chars(e.index.data(), e.index.data() + e.index.size(), idx);
            if (r.ec != std::errc() || r.ptr != e.index.data() + e.index.size() || idx < 0 ||
                idx > MAX_TABLE_INDEX)
                continue;  // not an index: the layout line is left out
        }
        auto desc = std::make_shared<StateDesc>();
        desc->i = idx;
        desc->name = name;
        desc->className = platform::ClassRegistry::canonicalName(e.myclass);
        desc->fromTable = true;
        Tools::getClassDefinition(desc->className);
        // The text is stored even when it does not parse: gen() then applies no matrix, but the
        // export still writes the line as it was given. The colour transform below is treated the
        // same way.
        if (e.transform_matrix) {
            desc->matrixText = e.transform_matrix;
            if (const auto v = numbers(*e.transform_matrix, 6))
                desc->matrix = platform::Matrix((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5]);
        }
        if (e.transform_colorTransform) {
            desc->colorTransformText = e.transform_colorTransform;
            if (const auto v = numbers(*e.transform_colorTransform, 8))
                desc->colorTransform = platform::ColorTransform((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4],
                                                                (*v)[5], (*v)[6], (*v)[7]);
        }
        // Grows the list just enough for this index; the slots skipped on the way stay null and
        // are the gaps that parse() may fill.
        if (static_cast<int>(byIndex_.size()) <= idx) byIndex_.resize(static_cast<std::size_t>(idx) + 1);
        byIndex_[static_cast<std::size_t>(idx)] = desc;
        byName_[name] = desc;
        byClass_[desc->className] = desc;
    }
}

// Walks the children from last to first, so without a table the last child becomes index 0. With
// children A, B, A in list order, the last A takes 0, B takes 1, and the first A then replaces the
// description at 0. Children that are not sprites, are marked IStateIgnored or are plain clips
// stay in the container and never become states.
void StateSwitcher::parse(bool hasTable) {
    const auto kids = container_->children();  // a copy: children leave as they are parsed
    std::size_t cursor = 0;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const std::shared_ptr<platform::DisplayObject>& child = *it;
        if (!dynamic_cast<platform::Sprite*>(child.get()) || dynamic_cast<IStateIgnored*>(child.get()))
            continue;
        const std::string cls = platform::getQualifiedClassName(*child);
        if (cls == "platform::MovieClip") continue;
        auto desc = std::make_shared<StateDesc>();
        desc->name = child->name();
        desc->className = cls;
        desc->matrix = child->matrix();
        desc->colorTransform = child->colorTransform();
        desc->filters = child->filters();
        const auto known = byName_.find(desc->name);
        if (known == byName_.end()) {
            std::size_t idx = byIndex_.size();
            // New names take the lowest free slots of the table's numbering, then go past its end.
            // If the table filled 0 and 2, the first new state gets 1 and the next gets 3. The
            // cursor can keep moving forward because a filled slot is never emptied here.
            if (hasTable) {
                while (cursor < byIndex_.size() && byIndex_[cursor]) ++cursor;
                idx = cursor;
            }
            if (idx >= byIndex_.size()) byIndex_.resize(idx + 1);
            desc->i = static_cast<int>(idx);
        } else {
            // The lower child of a name (or the authored one over a table state) defines the state, at the
            // index it already has.
            const auto old = known->second;
            desc->i = old->i;
            // The replaced state may have had another class, so its class key must go or it would
            // still lead to the old description. The key is kept when a different state of the
            // same class has since taken it.
            const auto byCls = byClass_.find(old->className);
            if (byCls != byClass_.end() && byCls->second == old) byClass_.erase(byCls);
        }
        byIndex_[static_cast<std::size_t>(desc->i)] = desc;
        byName_[desc->name] = desc;
        byClass_[desc->className] = desc;
        Tools::destroyDO(child);
    }
}

// An index out of range and an empty slot both give null. The random index -1 has no meaning here,
// so contains(-1) is false and createStateInstance(-1) gives null. An unsupported selector throws.
std::shared_ptr<StateDesc> StateSwitcher::find(const StateSelector& selector) const {
    const auto& v = selector.value();
    if (const int* i = std::get_if<int>(&v)) {
        if (*i < 0 || *i >= static_cast<int>(byIndex_.size())) return nullptr;
        return byIndex_[static_cast<std::size_t>(*i)];
    }
    if (const std::string* s = std::get_if<std::string>(&v)) {
        const auto it = byName_.find(*s);
        return it == byName_.end() ? nullptr : it->second;
    }
    if (const StateClass* c = std::get_if<StateClass>(&v)) {
        // Table classes are stored under their canonical name, so the selector's name is brought
        // to that form before the lookup.
        const auto it = byClass_.find(platform::ClassRegistry::canonicalName(c->name));
        return it == byClass_.end() ? nullptr : it->second;
    }
    throw std::invalid_argument("supported data type : int, String, Class = " + selector.toString());
}

// Returns true only when a new instance was shown. False covers a switcher with no states, an
// unknown state and a state that is already current, and none of these sends an event. With no
// states even an unsupported selector gives false, since find() is not reached.
bool StateSwitcher::setState(const StateSelector& selector) {
    if (byName_.empty()) return false;
    std::shared_ptr<StateDesc> desc;
    const int* index = std::get_if<int>(&selector.value());
    if (index && *index == -1) {
        // Uniform over the slots that hold a state.
        std::vector<std::shared_ptr<StateDesc>> filled;
        for (const auto& d : byIndex_)
            if (d) filled.push_back(d);
        double r;
        if (random_)
            r = random_();
        else if (platform::Runtime::current())
            r = platform::Runtime::current()->stream("view").nextDouble();
        else {
            // The seed is fixed, so without a runtime or a set source the picks follow the same
            // sequence in each run. It is static, hence shared by all switchers.
            static std::mt19937_64 fallback(0x5eed);
            r = std::uniform_real_distribution<double>(0.0, 1.0)(fallback);
        }
        // The list cannot be empty here: byName_ has an entry, and whatever is stored by name is
        // stored in a slot as well.
        desc = filled[utils::ArrayTools::pick(filled.size(), r)];
    } else {
        desc = find(selector);
    }
    if (!desc) return false;  // no such state: the caller tests with contains() when unsure
    // "Already shown" is judged by the kind of selector. If two states share a class, asking for
    // that class while either is shown changes nothing, though asking for the other by name does
    // switch. A random pick is compared by index, so landing on the current state returns false.
    if (current_) {
        if (std::holds_alternative<std::string>(selector.value())  ? current_->name == desc->name
            : std::holds_alternative<StateClass>(selector.value()) ? current_->className == desc->className
                                                                   : current_->i == desc->i)
            return false;
    }
    show(desc);
    return true;
}

// The event goes out last, so a listener that calls state() or index() already sees the new
// instance inside the container.
void StateSwitcher::show(const std::shared_ptr<StateDesc>& desc) {
    if (state_) Tools::destroyDO(state_);
    state_.reset();
    current_ = desc;
    state_ = desc->gen();
    container_->addChild(state_);
    StateEvent e(state_);
    dispatchEvent(e);
}

bool StateSwitcher::contains(const StateSelector& selector) const {
    if (byName_.empty()) return false;
    return find(selector) != nullptr;
}

// The instance is not added to the container, and neither the current state nor the listeners are
// touched; placing it is up to the caller.
std::shared_ptr<platform::DisplayObject> StateSwitcher::createStateInstance(
    const StateSelector& selector) const {
    if (byName_.empty()) return nullptr;
    const auto desc = find(selector);
    return desc ? desc->gen() : nullptr;
}

// Removes only what is shown. The descriptions stay, and because current_ is empty the same state
// can be set again. No event is sent.
void StateSwitcher::clearState() {
    if (state_) Tools::destroyDO(state_);
    state_.reset();
    current_.reset();
}

// Empty slots are kept in the result so that a position in it equals the state's index.
std::vector<std::pair<std::string, std::string>> StateSwitcher::stateList() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& d : byIndex_) out.emplace_back(d ? d->name : "", d ? d->className : "");
    return out;
}

void StateSwitcher::addChangeListener(const platform::Listener& listener) {
    addEventListener(StateEvent::ON_CHANGE, listener);
}

void StateSwitcher::removeChangeListener(const platform::Listener& listener) {
    removeEventListener(StateEvent::ON_CHANGE, listener);
}

// Only a and d are snapped, to 1 or -1; the other fields pass unchanged. With a tolerance of
// 0.008, 1.005 becomes 1 and -0.995 becomes -1, while 1.02 stays.
platform::Matrix StateSwitcher::snapMatrix(platform::Matrix m, double tolerance) {
    const auto snap = [tolerance](double& v) {
        if (std::fabs(v - 1) <= tolerance)
            v = 1;
        else if (std::fabs(v + 1) <= tolerance)
            v = -1;
    };
    snap(m.a);
    snap(m.d);
    return m;
}

std::string StateSwitcher::exportStates(double tolerance, bool roundTranslation) const {
    std::ostringstream os;
    for (const auto& d : byIndex_) {
        if (!d) continue;  // a gap of the table's numbering is not written
        os << "\t\t<state class=\"" << escapeXml(d->className) << "\" name=\"" << escapeXml(d->name)
           << "\" index=\"" << d->i << "\">\n";
        // Each reason that applies writes its own line, and one is enough to leave out the
        // transforms. The state element itself is still written, with its class, name and index.
        bool ignored = false;
        const auto ignore = [&](const char* reason) {
            os << "\t\t\t<ignore reason=\"" << reason << "\"/>\n";
            ignored = true;
        };
        if (isVirtualClass(d->className))
            ignore(
                "La classe est virtuelle : impossible de retrouver la classe de l'état. Exportez le symbole "
                "sous une classe");
        if (!d->filters.empty()) ignore("Il y a un filtre sur l'état, on ignore");
        if (d->hasMatrix3D) ignore("Il y a un transform.matrix3D sur l'état, on ignore");
        if (d->hasPerspective) ignore("Il y a un transform.perspectiveProjection sur l'état, on ignore");
        if (!ignored) {
            if (!d->fromTable) {
                if (d->colorTransform && !isIdentity(*d->colorTransform))
                    os << "\t\t\t<transform.colorTransform>" << colorTransformToDesc(*d->colorTransform)
                       << "</transform.colorTransform>\n";
                if (d->matrix) {
                    // A copy, so rounding and snapping do not alter the matrix that gen() applies.
                    // A matrix with a 1.003, d 0.998 and zeros elsewhere becomes the identity at
                    // the default tolerance and gets no line.
                    platform::Matrix m = *d->matrix;
                    if (roundTranslation) {
                        m.tx = utils::Rounding::round(m.tx);
                        m.ty = utils::Rounding::round(m.ty);
                    }
                    m = snapMatrix(m, tolerance);
                    if (!m.isIdentity())
                        os << "\t\t\t<transform.matrix>" << matrixToDesc(m) << "</transform.matrix>\n";
                }
            } else {
                // Table states are written back from their original texts, without rounding or
                // snapping, so an export does not drift from the layout.
                if (d->colorTransformText)
                    os << "\t\t\t<transform.colorTransform>" << escapeXml(*d->colorTransformText)
                       << "</transform.colorTransform>\n";
                if (d->matrixText)
                    os << "\t\t\t<transform.matrix>" << escapeXml(*d->matrixText) << "</transform.matrix>\n";
            }
        }
        os << "\t\t</state>\n";
    }
    return os.str();
}

// Lets go of the references without destroying the shown instance or taking it out of the
// container. Later calls to setState() return false at the empty byName_ test, before the null
// container could be used.
void StateSwitcher::destroy() {
    removeAllEventListeners();
    byIndex_.clear();
    byName_.clear();
    byClass_.clear();
    current_.reset();
    state_.reset();
    container_.reset();
}

}  // namespace tools::state
