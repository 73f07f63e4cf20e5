#pragma once
// Where the game keeps the player's social-network identity. No social network is reachable from this
// build: init() announces readiness at once and the identity stays empty. The shape of the identity
// and its tests are kept for the day a provider is attached.
#include "platform/events/EventDispatcher.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace net {

class SocialLoginMgr : public platform::EventDispatcher {
  public:
    static constexpr const char* FB_INITIALIZED = "FB_INITIALIZED";

    // Becomes the singleton; a second one throws "singleton".
    SocialLoginMgr();
    ~SocialLoginMgr() override;

    static const std::shared_ptr<SocialLoginMgr>& gI();
    // Makes the singleton (tests and the entry object).
    static std::shared_ptr<SocialLoginMgr> create();
    static void destroyInstance();

    // Marks the manager ready and sends FB_INITIALIZED before returning; a second call is a developer
    // assertion of level 1 (and, where it does not throw, announces again).
    void init();
    bool initCalled() const { return initCalled_; }

    static bool isValidUser(const nlohmann::json& user);
    bool isLoggedIn() const;
    // "id", "email", "first_name", "last_name", "birthday", "age_min", "locale"; with dropNulls the
    // members that hold nothing are left out.
    nlohmann::json userRecord(bool dropNulls = true) const;

    std::optional<std::string> id;
    std::optional<std::string> first_name;
    std::optional<std::string> last_name;
    std::optional<std::string> email;
    std::optional<std::string> birthday;
    nlohmann::json age_range;  // null, or an object whose "min" is read
    std::optional<std::string> locale;
    nlohmann::json currency;

  private:
    static bool readsAsPositiveNumber(const nlohmann::json& value);

    bool initCalled_ = false;
    bool announceOnInit_ = true;
    static std::shared_ptr<SocialLoginMgr>& instance();
    static inline SocialLoginMgr* raw_ = nullptr;
};

}  // namespace net
