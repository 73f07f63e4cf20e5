#pragma once
// The error of an asset package that cannot be used: names the package, its file and, where it applies,
// the symbol at fault.
#include <stdexcept>
#include <string>

namespace platform {

class PackageError : public std::runtime_error {
  public:
    PackageError(std::string package, std::string file, std::string symbol, const std::string& message)
        : std::runtime_error(describe(package, file, symbol, message)),
          package_(std::move(package)),
          file_(std::move(file)),
          symbol_(std::move(symbol)) {}

    const std::string& package() const { return package_; }
    const std::string& file() const { return file_; }
    const std::string& symbol() const { return symbol_; }

  private:
    static std::string describe(const std::string& package, const std::string& file,
                                const std::string& symbol, const std::string& message) {
        std::string s = "asset package '" + package + "'";
        if (!file.empty()) s += " (" + file + ")";
        if (!symbol.empty()) s += ", symbol " + symbol;
        return s + ": " + message;
    }

    std::string package_, file_, symbol_;
};

}  // namespace platform
