#pragma once
// Rules on the replies of the game server: the success test and the text shown for a failed call.
#include <nlohmann/json.hpp>

#include <string>

namespace net {

class ServerResult {
  public:
    // Class-level rules only: making an instance throws "dont instanciate".
    ServerResult();

    // The key shown when a failed call gives no reason of its own ($X: the caller's code).
    static constexpr const char* UNHANDLED_ERROR_KEY = "_MULTI_UNHANDLED_ERROR";

    // True when the reply is an object with its own field "success" equal to true; as the server's
    // scripts compare loosely, the number 1 (and the text "1") count as true.
    static bool isSuccess(const nlohmann::json& reply);
    // The text for a failed call: the reply's "reason" (a message key when it begins with "_"), its
    // first "$X" replaced by "errnb", a line break and "otherinfo" appended; without a usable reason,
    // the unhandled-error text with "$X" replaced by the caller's code.
    static std::string errorText(const nlohmann::json& reply, int code);

    // "errnb" and friends may come as numbers or texts; this is the text put into the message.
    static std::string valueText(const nlohmann::json& value);
};

}  // namespace net
