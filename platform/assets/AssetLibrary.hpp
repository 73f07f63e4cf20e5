#pragma once
// The loaded asset packages. Loading a package checks it (AssetPackage) and registers each of its
// symbols as a class in the ClassRegistry, with the class of its base kind as superclass; creating a
// symbol by name then makes real display objects: sprites, clips with their timelines, buttons with their
// states, shapes, text fields and bitmaps.
//
// Base kinds and their classes: the runtime knows its own (container, text and bitmap: platform::Sprite;
// clip: platform::MovieClip; button: platform::SimpleButton). Every other kind is registered by the layer
// that gives it a meaning (registerBaseKind, from that layer's registerClasses step), with its class and,
// if it has one, the factory of its objects; until code registers that class, its instances are plain
// sprites or clips. A package whose symbols name a kind nobody registered is refused.
// A base given as a full class name must be a class registered by code (screen classes).
//
// A code class whose look is drawn in a package (a screen) is registered by its code; it takes its art
// with populate(*this, its full name).
//
// The states of a symbol whose kind has childrenAreStates (its children that are symbols with a class of
// their own) are made as outlines: the right class, name, transform, colour and filters, but nothing drawn
// inside. A state switcher reads just that of them and makes each state again from its class when it shows it
// (in full: a state made from its class is always complete). Code that wants to look inside a state makes it
// from its class, as the switcher does.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/BaseKind.hpp"
#include "platform/assets/PackageError.hpp"

namespace platform {

class DisplayObject;

class AssetLibrary {
  public:
    static AssetLibrary& gI();

    // Reads, checks and registers a package file; a package of the same name is replaced. Throws
    // PackageError (nothing is registered then).
    std::shared_ptr<const AssetPackage> load(const std::filesystem::path& file);
    // Registers a package already checked.
    std::shared_ptr<const AssetPackage> add(std::shared_ptr<AssetPackage> package);
    // Loads "<dir>/<name>.gpk" for every name; a package that fails is reported (ErrorLog and the
    // returned list) and the others load all the same.
    std::vector<PackageError> loadAll(const std::filesystem::path& dir,
                                      const std::vector<std::string>& names);
    void unload(std::string_view packageName);
    void unloadAll();

    std::shared_ptr<const AssetPackage> package(std::string_view name) const;
    std::vector<std::string> loadedPackages() const;
    // Every error met by load and loadAll since the last clearErrors (for the error screen).
    const std::vector<PackageError>& errors() const { return errors_; }
    void clearErrors() { errors_.clear(); }

    // The symbol of a full name (dotted or runtime form) among the loaded packages, or nullptr.
    const AssetSymbol* findSymbol(std::string_view name) const;
    bool hasSymbol(std::string_view name) const { return findSymbol(name) != nullptr; }
    // The encoded bytes of a sound asset among the loaded packages (the newest package first), or nullptr.
    const std::string* findSound(std::string_view soundName) const;
    // A new instance of a symbol, made through the ClassRegistry (so it reports its own class name).
    // Throws PackageError when no loaded package holds it.
    std::shared_ptr<DisplayObject> create(std::string_view name) const;
    // Gives an object made by code the children (and, for a clip, the timeline) of a symbol.
    void populate(DisplayObject& target, std::string_view name) const;

    // True when the class of that name is a symbol that this library registered (not a code class).
    bool ownsClass(std::string_view name) const;

    // Registers (or replaces) a base kind. Packages loaded afterwards may use it.
    void registerBaseKind(BaseKind kind);
    // The kind of that name, or nullptr when nobody registered it.
    const BaseKind* baseKind(std::string_view name) const;
    // The class of a base kind; a base given as a class name is that class.
    std::string baseClassName(std::string_view base) const;

  private:
    AssetLibrary();
    void registerSymbols(const std::shared_ptr<const AssetPackage>& pkg);

    std::vector<std::shared_ptr<const AssetPackage>> packages_;
    struct Owner {
        std::string package;
        const void* info = nullptr;  // the registry's entry made for it; code may replace it later
    };
    // Classes registered for symbols -> the package they came from.
    std::map<std::string, Owner, std::less<>> owners_;
    bool stillOurs(std::string_view canonical) const;
    std::vector<PackageError> errors_;
    std::map<std::string, BaseKind, std::less<>> baseKinds_;
};

}  // namespace platform
