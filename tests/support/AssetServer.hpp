#pragma once
// A loopback asset server for the download tests: serves the bytes put under a path below
// "/gdr/gameassets/", answers an HTML 404 page for anything else, and counts the requests. `answer` may
// take a request over (return true when it answered).
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "launcher/AssetDownloadList.hpp"
#include "platform/assets/PackageFormat.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/LoopbackServer.hpp"

class AssetServer {
  public:
    LoopbackServer server;
    std::atomic<int> requests{0};
    std::function<bool(const std::string& path, httplib::Response&)> answer;

    void start() {
        server.http.Get(
            R"(/gdr/gameassets/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
                ++requests;
                const std::string path = req.matches[1];
                if (answer && answer(path, res)) return;
                std::lock_guard<std::mutex> lock(mutex_);
                auto it = files_.find(path);
                if (it == files_.end()) {
                    res.status = 404;
                    res.set_content("<html><body><h1>404 Not Found</h1></body></html>", "text/html");
                    return;
                }
                res.set_content(it->second, "application/octet-stream");
            });
        server.start();
    }
    std::string baseUrl() const { return server.url("/gdr/gameassets/"); }

    void put(const std::string& path, std::string bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[path] = std::move(bytes);
    }
    // Every entry of a list, as the release flavour serves it for one width folder.
    void putList(const std::vector<launcher::AssetDownloadEntry>& list, const std::string& widthFolder) {
        for (const auto& e : list) {
            const std::string name = launcher::AssetDownloadList::resolve(e.filename, widthFolder);
            put("with_abc_obf/v" + std::to_string(e.version) + "/" + name +
                    std::string(platform::package::kExtension),
                tinyPackage(name.substr(name.find_last_of('/') + 1)));
        }
    }

    // A small valid package holding one container symbol "t.<name>.Art".
    static std::string tinyPackage(const std::string& name) {
        const nlohmann::json symbols = nlohmann::json::array(
            {{{"id", "t." + name + ".Art"}, {"class", "t." + name + ".Art"}, {"base", "container"}}});
        return assets_test::makePackage(name, assets_test::manifestWith(name, symbols).dump());
    }

  private:
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
};
