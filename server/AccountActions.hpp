#pragma once
// Accounts: registration, login (with the polling periods), the connected test, the own stats, and
// the developers' bulk account action. Passwords are kept only as slow salted hashes; failed logins
// of one name lock it for a time that doubles with each further failure.
#include "brast/multiplayer/AccountRules.hpp"
#include "server/ServerCall.hpp"

namespace server {

class GameServer;

class AccountActions {
  public:
    // Bytes read of a name or password (the rules themselves are the client's: AccountRules).
    static constexpr std::size_t MAX_NAME = brast::multiplayer::AccountRules::MAX_NAME_BYTES,
                                 MAX_PASSWORD = brast::multiplayer::AccountRules::MAX_PASSWORD_BYTES;
    static constexpr std::int64_t FREE_FAILURES = 3;
    static constexpr std::int64_t MAX_LOCK_S = 300;
    static constexpr const char* LOAD_TEST_PREFIX = "testCharge_";

    AccountActions() = delete;
    static void install(GameServer& server);

    // A name the registration accepts (AccountRules).
    static bool isName(const std::string& name);
    // The key of a name in the store: names differ by more than case.
    static std::string nameKey(const std::string& name);
    // Seconds a name stays locked after its n-th failure in a row (0 for the first few).
    static std::int64_t lockSeconds(std::int64_t failures);

  private:
    static nlohmann::json registerPlayer(ServerCall& c);
    static nlohmann::json login(ServerCall& c);
    static nlohmann::json loadTestInsert(ServerCall& c);
    static nlohmann::json ownPlayer(ServerCall& c, bool withJid);
};

}  // namespace server
