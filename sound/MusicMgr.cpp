/*
 * current_ refers to the living instance whether gI() or someone else made it; only one made by
 * gI() is held in owned_.
 */
#include "sound/MusicMgr.hpp"

#include <stdexcept>

namespace sound {

MusicMgr::MusicMgr() : MusicPlayer("musics") {
    if (current_) throw std::logic_error("singleton");
    current_ = this;
}

MusicMgr::~MusicMgr() {
    if (current_ == this) current_ = nullptr;
}

MusicMgr& MusicMgr::gI() {
    if (!current_) owned_ = std::make_unique<MusicMgr>();
    return *current_;
}

void MusicMgr::resetForTests() {
    owned_.reset();
}

}  // namespace sound
