/*
 * Turns the program's arguments into AppSettings through a table of options. The constructor fills
 * the table with the built-in rows and addExtraOption adds further ones, which parse knows only if
 * they were added before it runs. A row pairs its name and help with a function that writes into
 * the settings; an empty value name marks a switch. parse finds the row, settles where its value
 * comes from and calls the function, whose exception on a bad value becomes error_ and
 * Result::Error. usage prints the same table, so a new row shows up in the help by itself.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace app {

namespace {

// Takes the whole text or nothing: from_chars stops at the first character that is no digit, so
// "12px" leaves ptr short of end and is refused, as are an empty text, a leading space or plus
// sign, and a number too large for long. Both limits are allowed values. The exception's text is
// what parse hands on as its error.
long parseLong(const std::string& text, long lo, long hi, const std::string& what) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < lo || value > hi) {
        throw std::invalid_argument(what + " must be a whole number from " + std::to_string(lo) + " to " +
                                    std::to_string(hi) + ", not \"" + text + "\"");
    }
    return value;
}

}  // namespace

CommandLine::CommandLine() {
    addOption({"headless", "", "run without a window",
               [](AppSettings& s, const std::string&) { s.headless = true; }});
    addOption(
        {"frames", "N", "run N frames, then exit (a window closes itself)",
         [](AppSettings& s, const std::string& v) { s.frames = parseLong(v, 0, LONG_MAX, "--frames"); }});
    addOption({"width", "W", "stage width in pixels (height 3/4 of it unless --height)",
               [](AppSettings& s, const std::string& v) {
                   s.width = static_cast<int>(parseLong(v, 160, 8192, "--width"));
                   s.widthGiven = true;
                   // Follows the width only while no --height was seen, so the two options work in
                   // either order: a later --height overwrites this value, an earlier one is kept.
                   // The result is rounded: a width of 1025 gives 768.75, so 769. The smallest
                   // width, 160, gives 120, the smallest height --height takes.
                   if (!s.heightGiven) s.height = static_cast<int>(std::lround(s.width * 3 / 4.0));
               }});
    addOption({"height", "H", "stage height in pixels", [](AppSettings& s, const std::string& v) {
                   s.height = static_cast<int>(parseLong(v, 120, 8192, "--height"));
                   s.heightGiven = true;
               }});
    addOption({"seed", "S", "seed of the random streams", [](AppSettings& s, const std::string& v) {
                   // Read as an unsigned 64-bit number rather than through parseLong, whose long
                   // cannot hold the upper half of that range; from_chars accepts no minus sign
                   // for an unsigned type.
                   std::uint64_t value = 0;
                   const char* end = v.data() + v.size();
                   auto [ptr, ec] = std::from_chars(v.data(), end, value);
                   if (v.empty() || ec != std::errc() || ptr != end) {
                       throw std::invalid_argument("--seed must be a whole number >= 0, not \"" + v + "\"");
                   }
                   s.seed = value;
                   s.seedGiven = true;
               }});
    addOption(
        {"data-dir", "DIR", "storage folder (saves, downloads)", [](AppSettings& s, const std::string& v) {
             if (v.empty()) throw std::invalid_argument("--data-dir needs a folder");
             s.dataDir = v;
         }});
    addOption({"app-dir", "DIR", "application folder with the shipped assets",
               [](AppSettings& s, const std::string& v) {
                   if (v.empty()) throw std::invalid_argument("--app-dir needs a folder");
                   s.appDir = v;
               }});
    addOption({"lang", "en|fr", "language of the texts", [](AppSettings& s, const std::string& v) {
                   if (v != "en" && v != "fr")
                       throw std::invalid_argument("--lang must be en or fr, not \"" + v + "\"");
                   s.lang = v;
               }});
    addOption({"storage-dir", "DIR", "the same as --data-dir", [](AppSettings& s, const std::string& v) {
                   if (v.empty()) throw std::invalid_argument("--storage-dir needs a folder");
                   // The same field as --data-dir writes, so the last of the two on the command
                   // line wins.
                   s.dataDir = v;
               }});
    addOption({"config", "FILE", "game configuration file",
               [](AppSettings& s, const std::string& v) { s.config = v; }});
    addOption({"window-size", "WxH", "size of the desktop window in pixels (the stage is scaled to fit it)",
               [](AppSettings& s, const std::string& v) {
                   // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves
                   // "600x2" for the height, which parseLong refuses.
                   auto x = v.find('x');
                   if (x == std::string::npos)
                       throw std::invalid_argument("--window-size must be WIDTHxHEIGHT, not \"" + v + "\"");
                   s.windowWidth = static_cast<int>(parseLong(v.substr(0, x), 64, 8192, "the window width"));
                   s.windowHeight =
                       static_cast<int>(parseLong(v.substr(x + 1), 64, 8192, "the window height"));
               }});
    addOption({"input-script", "FILE", "play the mouse steps of FILE in the window (see app/InputScript.hpp)",
               [](AppSettings& s, const std::string& v) {
                   if (v.empty()) throw std::invalid_argument("--input-script needs a file");
                   s.inputScript = v;
               }});
}

void CommandLine::addOption(Option option) {
    // A name already in the table is replaced in its place, so names stay unique for find and the
    // row keeps its position in the help.
    for (Option& o : options_) {
        if (o.name == option.name) {
            o = std::move(option);
            return;
        }
    }
    options_.push_back(std::move(option));
}

void CommandLine::addExtraOption(const std::string& name, const std::string& valueName,
                                 const std::string& help) {
    // Whether it is a switch is settled here, by the empty value name. A switch stores "1", as
    // parse passes it an empty value; an option that does not occur leaves no entry in extra.
    addOption({name, valueName, help, [name, flag = valueName.empty()](AppSettings& s, const std::string& v) {
                   s.extra[name] = flag ? "1" : v;
               }});
}

const CommandLine::Option* CommandLine::find(const std::string& name) const {
    for (const Option& o : options_) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// Works from left to right and stops at the first error or help request, so the settings keep what
// earlier options wrote even when the result is not Run. A repeated option is applied again. The
// loop starts at 1 because argv[0] is the program's name.
CommandLine::Result CommandLine::parse(int argc, const char* const* argv, AppSettings& settings) {
    error_.clear();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        if (arg == "--help" || arg == "-h") return Result::Help;
        // rfind with position 0 tests only the start of the text; a size of 2 is a bare "--",
        // which is refused like a word without dashes.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            error_ = "unexpected argument \"" + arg + "\"";
            return Result::Error;
        }
        std::string name = arg.substr(2), value;
        bool inlineValue = false;
        // Cuts at the first equals sign, so a value may hold more of them: "--config=a=b" gives
        // the name "config" and the value "a=b".
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Option* opt = find(name);
        if (!opt) {
            error_ = "unknown option \"--" + name + "\"";
            return Result::Error;
        }
        if (opt->valueName.empty()) {
            if (inlineValue) {
                error_ = "--" + name + " takes no value";
                return Result::Error;
            }
        } else if (!inlineValue) {
            if (i + 1 >= argc) {
                error_ = "--" + name + " needs a value (" + opt->valueName + ")";
                return Result::Error;
            }
            // The next word is taken whatever it looks like, so "--config --help" names a file
            // "--help" and shows no help. Moving i on keeps the loop from reading that word as an
            // option.
            value = argv[++i];
        }
        try {
            opt->apply(settings, value);
        } catch (const std::exception& e) {
            error_ = e.what();
            return Result::Error;
        }
    }
    return Result::Run;
}

std::string CommandLine::usage(const std::string& program) const {
    std::string out = "usage: " + program + " [options]\n";
    for (const Option& o : options_) {
        std::string left = "  --" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        // Pads the left column to 24 characters, the width the fixed --help line below is laid out
        // for; a longer one gets two spaces so that it does not run into its help text.
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "  ";
        out += left + o.help + "\n";
    }
    out += "  --help                show this text\n";
    return out;
}

}  // namespace app
