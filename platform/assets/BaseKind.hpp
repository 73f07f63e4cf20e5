#pragma once
// A base kind of asset symbols: the word a manifest gives as a symbol's "base" ("container", "clip" ...),
// the class that the symbols of that kind inherit from, and how their instances are made. The runtime
// knows its own kinds (container, clip, button, text, bitmap); every other kind is registered by the
// code that gives it a meaning, in its registerClasses step, before packages that use it are loaded.
#include <string>

#include "platform/display/ClassRegistry.hpp"

namespace platform {

struct BaseKind {
    std::string name;                            // as manifests write it
    std::string className;                       // the class of the kind (either spelling)
    std::string superName = "platform::Sprite";  // its superclass, while no code registered the class
    // Makes the object of a symbol of this kind; empty: a plain clip (when `clip` or for symbols of
    // more than one frame) or sprite. Used while no code registered the class with its own factory.
    ClassRegistry::Factory factory;
    bool clip = false;               // instances are clips even with a single frame
    bool childrenAreStates = false;  // its children are the states of a state switcher (made as outlines)
};

}  // namespace platform
