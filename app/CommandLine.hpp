#pragma once

#include "app/AppSettings.hpp"

#include <functional>
#include <string>
#include <vector>

namespace app {

// The options of the galdrun program. Each option is one entry of a table, so a new flag is one
// addOption call: its handler checks the value and stores it in AppSettings (throwing
// std::invalid_argument with a message for a bad value).
class CommandLine {
  public:
    struct Option {
        std::string name;       // without the leading "--"
        std::string valueName;  // "" for a flag without a value
        std::string help;
        std::function<void(AppSettings&, const std::string&)> apply;
    };

    enum class Result { Run, Help, Error };

    CommandLine();

    void addOption(Option option);
    // Adds an option whose value lands in AppSettings::extra[name].
    void addExtraOption(const std::string& name, const std::string& valueName, const std::string& help);

    // Accepts "--name value" and "--name=value". On Error, error() says why.
    Result parse(int argc, const char* const* argv, AppSettings& settings);
    const std::string& error() const { return error_; }
    std::string usage(const std::string& program = "galdrun") const;

  private:
    const Option* find(const std::string& name) const;

    std::vector<Option> options_;
    std::string error_;
};

}  // namespace app
