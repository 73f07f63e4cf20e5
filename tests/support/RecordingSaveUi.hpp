#pragma once
// The screens of the server copy of saves, for tests: every popup is recorded, questions are answered
// from a list (the last answer repeats), and the wait popup is a flag.
#include <deque>
#include <string>
#include <vector>

#include "net/CloudSaveUi.hpp"

namespace test_support {

class RecordingSaveUi : public net::CloudSaveUi {
  public:
    bool isWaitOpen() const override { return waitOpen; }
    void openWait(const std::string& text) override {
        waitOpen = true;
        waits.push_back(text);
    }
    void setWaitText(const std::string& text) override { waits.push_back(text); }
    void closeWait() override { waitOpen = false; }
    void askYesNo(const std::string& text, const std::string& yes, const std::string& no, bool,
                  std::function<void(bool)> answer) override {
        questions.push_back({text, yes, no});
        bool a = answers.empty() ? false : answers.front();
        if (answers.size() > 1) answers.pop_front();
        answer(a);
    }
    void notice(const std::string& text) override { notices.push_back(text); }
    void connectionFailure(const std::string& key, std::function<void()> closed) override {
        failures.push_back(key);
        if (closed) closed();
    }
    void launchChooseSlot() override { ++chooseSlots; }
    int levelForXp(std::int64_t xp) const override { return 1 + static_cast<int>(xp / 1000); }

    struct Question {
        std::string text, yes, no;
    };
    bool waitOpen = false;
    std::vector<std::string> waits, notices, failures;
    std::vector<Question> questions;
    std::deque<bool> answers;
    int chooseSlots = 0;
};

}  // namespace test_support
