#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// Which language the game speaks: the command line (--lang), then the `language` key of the game
// configuration, then the system's locale (LC_ALL, LC_MESSAGES, LANG), then English. The game ships
// English and French; any other choice becomes English.
class LanguageChoice {
  public:
    // Class-level operations only: making an instance throws "dont instanciate".
    LanguageChoice();

    // "fr" for a French code ("fr", "fr_FR.UTF-8", "FR-ca"), "en" for any other.
    static std::string normalize(std::string_view code);
    // True for a code that names a shipped language ("en…" or "fr…").
    static bool isShipped(std::string_view code);

    // The choice from the given sources, in their order; empty or absent sources are skipped.
    static std::string choose(const std::optional<std::string>& commandLine,
                              const std::optional<std::string>& configLanguage,
                              const std::optional<std::string>& environment);

    // The system's locale name: LC_ALL, else LC_MESSAGES, else LANG ("C" and "POSIX" count as none).
    static std::optional<std::string> environmentLanguage();

    // The --lang setting (nothing: none given).
    static void setCommandLine(std::optional<std::string> code);
    static const std::optional<std::string>& commandLine() { return commandLine_; }

    // The choice for this run, from the command line, tools::GameConfig::language and the locale;
    // stores it in tools::system::ScreenInfo::LANG and returns it.
    static std::string apply();

    // "i18n/lang." + code + ".xml"
    static std::string fileFor(std::string_view code);

    // The start-up's language step: LANG = code, then the language file of the code is requested;
    // `ready` runs once when it has been read or when every try failed (the game then shows the
    // default texts), on a later frame.
    static void loadLanguage(const std::string& code, std::function<void()> ready);

  private:
    static inline std::optional<std::string> commandLine_;
};

}  // namespace launcher
