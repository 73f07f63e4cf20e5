#pragma once
// Key generator for encrypted local databases: turns a password and a per-device salt into a
// 16-byte key with PBKDF2-HMAC-SHA256. The salt (32 random bytes) is made on first use and kept
// in the encrypted local store under the salt item's name, so one password gives one key per device.
// A damaged store (or a salt of the wrong length) is kept aside before a new salt replaces it; a store
// file that exists and cannot be read throws platform::UnreadableFileError and is left as it is.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sql/EncryptedLocalStore.hpp"

namespace platform {

class Pbkdf2KeyGenerator {
  public:
    static constexpr int kKeyBytes = 16;
    static constexpr int kSaltBytes = 32;
    static constexpr int kIterations = 10000;

    explicit Pbkdf2KeyGenerator(EncryptedLocalStore& store) : store_(store) {}

    // 8 to 32 characters with an upper-case letter, a lower-case letter and a digit or other sign.
    static bool isStrongPassword(const std::string& password);

    // Throws std::invalid_argument for a password that is not strong.
    std::vector<std::uint8_t> getEncryptionKey(const std::string& password, const std::string& saltItemName);

    // The bare derivation (no salt store).
    static std::vector<std::uint8_t> derive(const std::string& password,
                                            const std::vector<std::uint8_t>& salt, int iterations,
                                            int keyBytes);

  private:
    std::vector<std::uint8_t> saltFor(const std::string& saltItemName);

    EncryptedLocalStore& store_;
};

}  // namespace platform
