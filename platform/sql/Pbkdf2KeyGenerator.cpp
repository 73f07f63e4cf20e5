#include "platform/sql/Pbkdf2KeyGenerator.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <optional>
#include <stdexcept>

#include "platform/events/ErrorLog.hpp"

namespace platform {

bool Pbkdf2KeyGenerator::isStrongPassword(const std::string& password) {
    if (password.size() < 8 || password.size() > 32) return false;
    bool upper = false, lower = false, other = false;
    for (unsigned char c : password) {
        if (std::isupper(c))
            upper = true;
        else if (std::islower(c))
            lower = true;
        else
            other = true;
    }
    return upper && lower && other;
}

std::vector<std::uint8_t> Pbkdf2KeyGenerator::derive(const std::string& password,
                                                     const std::vector<std::uint8_t>& salt, int iterations,
                                                     int keyBytes) {
    std::vector<std::uint8_t> key(static_cast<std::size_t>(keyBytes));
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), keyBytes, key.data()) != 1)
        throw std::runtime_error("Pbkdf2KeyGenerator: key derivation failed");
    return key;
}

std::vector<std::uint8_t> Pbkdf2KeyGenerator::saltFor(const std::string& saltItemName) {
    std::optional<std::vector<std::uint8_t>> stored;
    try {
        // A store file that exists and cannot be read is not damaged: the error stops the game and
        // the file stays as it is.
        stored = store_.getItem(saltItemName);
    } catch (const EncryptedLocalStore::DamagedStore& e) {
        // A damaged store cannot give the salt back; keep it aside (the saves can still be opened
        // by hand with it) and start a new one. A database made with the old salt then no longer
        // opens, and is itself kept aside.
        auto aside = store_.keepAsideDamaged();
        ErrorLog::report("Pbkdf2KeyGenerator",
                         std::string(e.what()) + "; kept aside as " + aside.filename().string());
    }
    if (stored && stored->size() == static_cast<std::size_t>(kSaltBytes)) return *stored;
    if (stored) {
        // A salt of the wrong length is replaced; the store that held it is kept beside it first.
        auto aside = store_.keepCopyAside();
        ErrorLog::report("Pbkdf2KeyGenerator", "the kept salt has a wrong length; its store was copied to " +
                                                   aside.filename().string());
    }
    std::vector<std::uint8_t> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), kSaltBytes) != 1)
        throw std::runtime_error("Pbkdf2KeyGenerator: no random source for the salt");
    store_.setItem(saltItemName, salt);
    return salt;
}

std::vector<std::uint8_t> Pbkdf2KeyGenerator::getEncryptionKey(const std::string& password,
                                                               const std::string& saltItemName) {
    if (!isStrongPassword(password))
        throw std::invalid_argument(
            "Pbkdf2KeyGenerator: the password must be 8 to 32 characters with upper- and lower-case "
            "letters and a digit or sign");
    return derive(password, saltFor(saltItemName), kIterations, kKeyBytes);
}

}  // namespace platform
