#pragma once
// The symbol catalogue: the one list of every art symbol name that the game creates or tests for, with
// the package that holds it and what the code expects of it (base kind, children, states, frame counts).
// Code takes its names from here; the asset completeness test checks every entry against the packages.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "brast/parseid/SymbolEntry.hpp"

namespace brast::parseid {

class SymbolCatalogue {
  public:
    static const SymbolCatalogue& gI();

    const std::vector<SymbolEntry>& all() const { return entries_; }
    // By full name, dotted or runtime form; nullptr when the catalogue does not list it.
    const SymbolEntry* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // Every package that holds a catalogued symbol, in first-use order.
    const std::vector<std::string>& packages() const { return packages_; }
    // The package of a monster kind ("Skeleton" -> "mons_skeleton"), "" when unknown.
    std::string monsterPackage(std::string_view kind) const;

    // The numbers of the maps authored in assets/maps/ (Map_<n> and its background MapContainer_content<n>).
    static const std::vector<int>& authoredMaps();
    // The monster kinds that a map's wave layout places as markers wave.MonsterFake_<Kind>.
    static const std::vector<std::string>& waveMarkerKinds();

    // Hit frame of the attack clip of a unit, 0 when it has none.
    int hitFrame(std::string_view unit) const;

  private:
    SymbolCatalogue();
    void add(SymbolEntry def);

    struct UnitEntry {
        std::string name{}, package{}, base{};
        std::vector<std::string> actions{};    // actions drawn in all five directions
        std::vector<std::string> downOnly{};   // actions drawn facing down only
        std::vector<std::string> rightOnly{};  // actions drawn facing right only (ballistae)
        std::vector<std::string> clipOnly{};   // clips drawn in all five directions that sit in no container
        int hit = 0;                           // hit frame of the attack clip
        bool monster = false, shoots = false, single = false;
        bool downFirst = false;    // the down-only states lie on top of the others
        std::string contentOf{};   // shares the content container of another unit
        std::string statesName{};  // the name of its content and clip symbols, when not its own
    };
    void addUnit(const UnitEntry& u);
    void addWall(const std::string& symbol, const std::string& content, bool strike);

    std::vector<SymbolEntry> entries_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    std::vector<std::string> packages_;
    std::map<std::string, std::string, std::less<>> monsterPackages_;
    std::map<std::string, int, std::less<>> hitFrames_;
};

}  // namespace brast::parseid
