#pragma once
// A browser that only writes down the addresses it was asked to open (and opens none).
#include <string>
#include <vector>

#include "platform/runtime/UrlOpener.hpp"

namespace test_support {

class FakeUrlOpener : public platform::UrlOpener {
  public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return isWebAddress(url);
    }
    std::vector<std::string> opened;
};

}  // namespace test_support
