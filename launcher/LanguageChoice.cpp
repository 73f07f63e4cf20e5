/*
 * Picks one language code from several sources and requests the text file that belongs to it.
 * apply asks choose for the first source that is not empty and publishes the result in
 * ScreenInfo::LANG; loadLanguage then takes a code, sets LANG again and starts the read. The
 * command-line value is the one piece of state kept here, so setCommandLine has to run before
 * apply to have an effect.
 */
#include "launcher/LanguageChoice.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "i18n/I18n.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace launcher {

namespace {

// Cuts at the first separator and lowers ASCII letters only: "FR-ca" gives "fr", while "french"
// has no separator, stays whole and so does not count as French.
std::string lowerPrefix(std::string_view code) {
    std::string out;
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

bool present(const std::optional<std::string>& s) {
    return s && !s->empty();
}

}  // namespace

LanguageChoice::LanguageChoice() {
    throw std::runtime_error("dont instanciate");
}

std::string LanguageChoice::normalize(std::string_view code) {
    return lowerPrefix(code) == "fr" ? "fr" : "en";
}

bool LanguageChoice::isShipped(std::string_view code) {
    const std::string p = lowerPrefix(code);
    return p == "fr" || p == "en";
}

std::string LanguageChoice::choose(const std::optional<std::string>& commandLine,
                                   const std::optional<std::string>& configLanguage,
                                   const std::optional<std::string>& environment) {
    if (present(commandLine)) return normalize(*commandLine);
    if (present(configLanguage)) return normalize(*configLanguage);
    if (present(environment)) return normalize(*environment);
    return "en";
}

std::optional<std::string> LanguageChoice::environmentLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string s(v);
        // A C locale ends the search instead of passing on to the next variable: with LC_ALL=C and
        // LANG=fr_FR the result is none, not French.
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return std::nullopt;
        return s;
    }
    return std::nullopt;
}

void LanguageChoice::setCommandLine(std::optional<std::string> code) {
    // This only warns. The code is stored as given, and choose turns it into "en" later through
    // normalize.
    if (code && !code->empty() && !isShipped(*code))
        std::fprintf(stderr, "galdrun: the language \"%s\" is not shipped (en, fr); English is used\n",
                     code->c_str());
    commandLine_ = std::move(code);
}

std::string LanguageChoice::apply() {
    std::string lang = choose(commandLine_, tools::GameConfig::language, environmentLanguage());
    tools::system::ScreenInfo::LANG = lang;
    return lang;
}

std::string LanguageChoice::fileFor(std::string_view code) {
    return "i18n/lang." + std::string(code) + ".xml";
}

void LanguageChoice::loadLanguage(const std::string& code, std::function<void()> ready) {
    tools::system::ScreenInfo::LANG = code;
    i18n::I18n::loadFile(fileFor(code));
    // One and the same function for both ends: the start-up goes on whether or not the file was read.
    auto once = std::make_shared<std::function<void()>>(std::move(ready));
    // Both callbacks share one function through the shared pointer, so whichever end comes first
    // uses it up for the other. They are attached after the request, which relies on the outcome
    // arriving on a later frame.
    auto done = [once](platform::Event&) {
        if (*once) {
            // Taken out and cleared before the call, so an event raised while fn runs finds
            // nothing left to call.
            auto fn = std::move(*once);
            *once = nullptr;
            fn();
        }
    };
    i18n::I18n::setCompleteCallback(done);
    i18n::I18n::setErrorCallback(done);
}

}  // namespace launcher
