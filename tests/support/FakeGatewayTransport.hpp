#pragma once
// A gateway transport for the tests of the client's protocol: it records every request and answers
// only when the test tells it to (reply(), fail()), from pump() like the real one.
#include <deque>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "net/GatewayTransport.hpp"

namespace test_support {

class FakeGatewayTransport : public net::GatewayTransport {
  public:
    struct Sent {
        std::uint64_t id;
        Request request;
        Done done;
        // The value of a form field, or nothing.
        std::optional<std::string> field(const std::string& name) const {
            for (const auto& [n, v] : request.fields)
                if (n == name) return v;
            return std::nullopt;
        }
        std::string action() const { return field("action").value_or(""); }
        nlohmann::json params() const { return nlohmann::json::parse(field("params").value_or("null")); }
    };

    std::uint64_t post(Request request, Done done) override {
        std::uint64_t id = nextId_++;
        sent.push_back({id, std::move(request), std::move(done)});
        open_[id] = sent.size() - 1;
        return id;
    }
    void cancel(std::uint64_t id) override { open_.erase(id); }
    void pump() override {
        auto due = std::move(due_);
        due_.clear();
        for (auto& [id, reply] : due) {
            auto it = open_.find(id);
            if (it == open_.end()) continue;
            Done done = sent[it->second].done;
            open_.erase(it);
            done(reply);
        }
    }
    std::size_t pendingCount() const override { return open_.size(); }

    // Answers request `index` of `sent` at the next pump (and pumps now).
    void reply(std::size_t index, std::optional<std::string> body, Fields headers = {}, long status = 200) {
        Reply r;
        r.status = status;
        r.headers = std::move(headers);
        r.body = std::move(body);
        due_.emplace_back(sent.at(index).id, r);
        pump();
    }
    void replyJson(std::size_t index, const nlohmann::json& j) { reply(index, j.dump()); }
    void fail(std::size_t index) {
        Reply r;
        r.networkError = true;
        r.error = "no connection";
        due_.emplace_back(sent.at(index).id, r);
        pump();
    }
    bool isOpen(std::size_t index) const { return open_.count(sent.at(index).id) > 0; }

    std::vector<Sent> sent;

  private:
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::size_t> open_;
    std::vector<std::pair<std::uint64_t, Reply>> due_;
};

}  // namespace test_support
