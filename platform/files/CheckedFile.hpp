#pragma once
// A small file of the storage folder that must not be lost (the key material of the saves), kept in two
// copies: `file` and `file` + kCopySuffix. Each copy ends in a line that holds the SHA-256 of what comes
// before it, and each is replaced atomically (PrivateFiles::write), the file first, then its copy. A
// reader takes a copy whose digest holds, and writes a damaged or lost one again from it, so one flipped
// byte or one lost file loses nothing. A file written before copies were kept (without a digest line)
// is taken as it is when the caller accepts its text, and both copies are then written.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

class CheckedFile {
  public:
    CheckedFile() = delete;

    static constexpr const char* kCopySuffix = ".copy";

    struct Contents {
        enum class State {
            Missing,  // neither copy exists
            Good,     // `text` is the content
            Damaged,  // copies exist and none holds (`text`: the file's own bytes, for the caller to judge)
        };
        State state = State::Missing;
        std::string text;
        // What was mended, for the log and the player ("device_id.txt.copy was lost ..."); empty when
        // both copies were whole.
        std::string mended;
    };

    // Reads the copies (each at most maxBytes of content). `acceptUnsealed` judges a text without a
    // digest line (a file of an earlier version). A copy that exists and cannot be read throws
    // UnreadableFileError when the other copy does not hold either. A failure to write a mended copy is
    // logged only: the content read is still good.
    static Contents read(const std::filesystem::path& file, std::size_t maxBytes,
                         const std::function<bool(const std::string&)>& acceptUnsealed);

    // Writes both copies; throws std::runtime_error when the first cannot be written (the old copies
    // then stay as they were).
    static void write(const std::filesystem::path& file, const std::string& text);

    // Moves both copies (those that exist) aside (PrivateFiles::keepAside); the name the file got, or an
    // empty path when there was none.
    static std::filesystem::path keepAside(const std::filesystem::path& file, const std::string& tag);

    // The second copy's name.
    static std::filesystem::path copyOf(const std::filesystem::path& file);

  private:
    static std::string sealed(const std::string& text);
    // The content of a sealed text whose digest holds, or false.
    static bool unseal(const std::string& bytes, std::string& text);
};

}  // namespace platform
