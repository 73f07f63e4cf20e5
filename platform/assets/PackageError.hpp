#pragma once
// The error of an asset package that cannot be used: names the package, its file and, where they apply,
// the symbol and the manifest field at fault (a path such as "children[2].filters[0].inner").
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

class PackageError : public std::runtime_error {
  public:
    PackageError(std::string package, std::string file, std::string symbol, const std::string& message,
                 std::string field = "")
        : std::runtime_error(describe(package, file, symbol, field, message)),
          package_(std::move(package)),
          file_(std::move(file)),
          symbol_(std::move(symbol)),
          field_(std::move(field)) {}

    const std::string& package() const { return package_; }
    const std::string& file() const { return file_; }
    const std::string& symbol() const { return symbol_; }
    const std::string& field() const { return field_; }

  private:
    static std::string describe(const std::string& package, const std::string& file,
                                const std::string& symbol, const std::string& field,
                                const std::string& message) {
        std::string s = "asset package '" + package + "'";
        if (!file.empty()) s += " (" + file + ")";
        if (!symbol.empty()) s += ", symbol " + symbol;
        if (!field.empty()) s += ", field " + field;
        return s + ": " + message;
    }

    std::string package_, file_, symbol_, field_;
};

}  // namespace platform
