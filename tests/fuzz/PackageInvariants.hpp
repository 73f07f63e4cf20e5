/*
 * Walks an already loaded package and aborts through check() at the first broken rule.
 * checkPackage goes through the symbols, testing lookup, frame count and labels, and hands the
 * child list of the timeline and that of each state to checkChildren. Frames count from 1
 * throughout, and both ends of a range are included.
 */
#pragma once
// What holds for every package the reader accepts, whatever bytes it came from.
#include <string>

#include "platform/assets/AssetPackage.hpp"
#include "tests/fuzz/FuzzCheck.hpp"

namespace fuzz {

inline void checkChildren(const platform::AssetPackage& pkg, const platform::AssetSymbol& s,
                          const std::vector<platform::AssetChild>& list, int frames) {
    for (const auto& c : list) {
        check(c.first >= 1 && c.first <= c.last && c.last <= frames, "a child lies outside its timeline");
        // With first 3 and last 5 the span is 3, so a child has either one matrix for the whole
        // range or three. The check above keeps the difference from being negative before the
        // cast.
        const auto span = static_cast<std::size_t>(c.last - c.first + 1);
        check(c.matrices.size() == 1 || c.matrices.size() == span, "a child has matrices for other frames");
        check(c.alphas.size() == 1 || c.alphas.size() == span, "a child has alphas for other frames");
        // The results are dropped: the calls are there so that a lookup that throws or reads out
        // of bounds shows up on some frame of the range.
        for (int f = c.first; f <= c.last; ++f) {
            (void)c.matrixOn(f);
            (void)c.colorOn(f);
        }
        switch (c.kind) {
            case platform::AssetChild::Kind::Symbol:
                // Pointers are compared, so a different symbol with the same id is also a finding.
                check(c.symbol && pkg.find(c.symbol->id) == c.symbol,
                      "a child places a symbol from elsewhere");
                check(c.symbol != &s, "a symbol places itself");
                break;
            case platform::AssetChild::Kind::Shape:
                check(c.graphics != nullptr, "a shape child has no drawing");
                break;
            case platform::AssetChild::Kind::Image:
                check(c.image != nullptr, "an image child has no bitmap");
                break;
            case platform::AssetChild::Kind::Text:
                check(c.text.width > 0 && c.text.height > 0 && c.text.size > 0, "a text field of a bad size");
                break;
        }
    }
}

inline void checkPackage(const platform::AssetPackage& pkg) {
    check(!pkg.name().empty(), "an accepted package has no name");
    for (const auto& s : pkg.symbols()) {
        check(pkg.find(s->id) == s.get(), "a symbol cannot be found by its id");
        // The class name is optional, and it only has to lead to some symbol, not necessarily this
        // one.
        if (!s->className.empty()) check(pkg.find(s->className) != nullptr, "a class cannot be found");
        check(s->frames >= 1, "a symbol has no frame");
        for (const auto& [label, frame] : s->labels)
            check(frame >= 1 && frame <= s->frames, "a label lies outside the timeline");
        checkChildren(pkg, *s, s->children, s->frames);
        // A state counts as a timeline of one frame, so its children must have first and last
        // equal to 1.
        for (const auto& [state, list] : s->states) checkChildren(pkg, *s, list, 1);
    }
}

}  // namespace fuzz
