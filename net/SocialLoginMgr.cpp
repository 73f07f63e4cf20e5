/*
 * Keeps one login manager for the whole program, and judges and copies out the identity held in
 * its public fields. create() builds the object and stores it in the static pointer inside
 * instance(), which gI() hands out; before create() and after destroyInstance() that pointer is
 * empty. raw_ separately tracks the living object, so a second one is refused even while the
 * static pointer is empty. init() sends its event before it returns, so listeners must be added
 * between create() and init().
 */
#include "net/SocialLoginMgr.hpp"

#include "tools/Assert.hpp"

#include <cmath>
#include <stdexcept>

namespace net {

std::shared_ptr<SocialLoginMgr>& SocialLoginMgr::instance() {
    static std::shared_ptr<SocialLoginMgr> owned;
    return owned;
}

SocialLoginMgr::SocialLoginMgr() {
    if (raw_) throw std::logic_error("singleton");
    raw_ = this;
}

SocialLoginMgr::~SocialLoginMgr() {
    if (raw_ == this) raw_ = nullptr;
}

const std::shared_ptr<SocialLoginMgr>& SocialLoginMgr::gI() {
    return instance();
}

std::shared_ptr<SocialLoginMgr> SocialLoginMgr::create() {
    auto m = std::make_shared<SocialLoginMgr>();
    instance() = m;
    return m;
}

void SocialLoginMgr::destroyInstance() {
    auto& m = instance();
    // Others may still hold the object after the reset, so its listeners go first. While they hold
    // it, raw_ stays set and create() throws.
    if (m) m->removeAllEventListeners();
    m.reset();
}

void SocialLoginMgr::init() {
    if (initCalled_) tools::Assert::raise("SocialLoginMgr::init already called", 1);
    initCalled_ = true;
    if (announceOnInit_) dispatchEvent(platform::Event(FB_INITIALIZED));
}

bool SocialLoginMgr::readsAsPositiveNumber(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>() > 0;
    if (!value.is_string()) return false;
    const auto& s = value.get_ref<const std::string&>();
    if (s.empty()) return false;
    try {
        std::size_t used = 0;
        double d = std::stod(s, &used);
        // The whole text must be the number: "12" passes, while "12a" uses 2 of 3 characters and
        // fails, as do "0" and "inf".
        return used == s.size() && std::isfinite(d) && d > 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool SocialLoginMgr::isValidUser(const nlohmann::json& user) {
    if (!user.is_object()) return false;
    auto it = user.find("id");
    return it != user.end() && !it->is_null() && readsAsPositiveNumber(*it);
}

bool SocialLoginMgr::isLoggedIn() const {
    return id && readsAsPositiveNumber(*id);
}

nlohmann::json SocialLoginMgr::userRecord(bool dropNulls) const {
    auto text = [](const std::optional<std::string>& v) { return v ? nlohmann::json(*v) : nlohmann::json(); };
    nlohmann::json ageMin;
    if (age_range.is_object() && age_range.contains("min")) ageMin = age_range["min"];
    nlohmann::json r = {{"id", text(id)},
                        {"email", text(email)},
                        {"first_name", text(first_name)},
                        {"last_name", text(last_name)},
                        {"birthday", text(birthday)},
                        {"age_min", ageMin},
                        {"locale", text(locale)}};
    if (dropNulls) {
        for (auto it = r.begin(); it != r.end();) {
            if (it->is_null())
                it = r.erase(it);
            else
                ++it;
        }
    }
    return r;
}

}  // namespace net
