// ctest-label: fuzz
// The saved-game text (the slot's saved game, the help layouts, the opponent's layout in a match), as
// the saved-game reader takes it: see SavedGameInvariants.hpp.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzCheck.hpp"
#include "tests/fuzz/SavedGameInvariants.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string finding = fuzz::savedGameFinding(fuzz::text(data, size));
    if (!finding.empty()) fuzz::finding(finding);
    return 0;
}
