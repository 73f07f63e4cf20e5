#pragma once
// A PostgreSQL server of the Debian package for one test program: initdb in a temporary folder and
// pg_ctl start on a free loopback port (its socket in that folder too), stopped and removed when the
// object goes. Run as root, the server runs as the unprivileged user "nobody", who owns the folder.
// available() is false, with why() saying so, only when the package's programs are not installed.
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/TempDir.hpp"

namespace test_support {

class PostgresProcess {
  public:
    // The folder of initdb and pg_ctl (the newest version installed), or "".
    static std::filesystem::path binaries() {
        std::filesystem::path best;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
            auto bin = e.path() / "bin";
            if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl") &&
                (best.empty() || bin.string() > best.string()))
                best = bin;
        }
        return best;
    }

    PostgresProcess() : dir_("galdrun-pg") {
        bin_ = binaries();
        if (bin_.empty()) {
            why_ =
                "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb); scripts/deps.sh installs "
                "it";
            return;
        }
        data_ = dir_.path() / "data";
        std::string asUser;
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody) throw std::runtime_error("PostgresProcess: no user nobody to run the server as");
            if (::chown(dir_.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                throw std::runtime_error("PostgresProcess: cannot give the folder to nobody");
            asUser = "runuser -u nobody -- ";
        }
        port_ = freePort();
        const std::string d = data_.string(), sock = dir_.path().string();
        run(asUser + "'" + (bin_ / "initdb").string() + "' -D '" + d +
            "' -A trust -U galdrun -E UTF8 --no-sync");
        run(asUser + "'" + (bin_ / "pg_ctl").string() + "' -D '" + d + "' -l '" + sock +
            "/log' -w -t 60 -o \"-p " + std::to_string(port_) + " -k '" + sock +
            "' -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=300 -c shared_buffers=64MB\" "
            "start");
        started_ = true;
        asUser_ = asUser;
    }
    ~PostgresProcess() {
        if (started_)
            std::system((asUser_ + "'" + (bin_ / "pg_ctl").string() + "' -D '" + data_.string() +
                         "' -m immediate -w stop >/dev/null 2>&1")
                            .c_str());
    }
    PostgresProcess(const PostgresProcess&) = delete;
    PostgresProcess& operator=(const PostgresProcess&) = delete;

    bool available() const { return started_; }
    const std::string& why() const { return why_; }
    int port() const { return port_; }
    // The URL of a database on this server ("postgres" always exists).
    std::string url(const std::string& database = "postgres") const {
        return "postgresql://galdrun@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }
    // Makes a new empty database and gives its URL.
    std::string freshDatabase() {
        const std::string name = "galdrun_t" + std::to_string(++databases_);
        run("'" + (bin_ / "createdb").string() + "' -h 127.0.0.1 -p " + std::to_string(port_) +
            " -U galdrun " + name);
        return url(name);
    }

  private:
    static void run(const std::string& command) {
        if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
            throw std::runtime_error("PostgresProcess: failed: " + command);
    }
    static int freePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            if (fd >= 0) ::close(fd);
            throw std::runtime_error("PostgresProcess: no free port");
        }
        ::close(fd);
        return ntohs(a.sin_port);
    }

    TempDir dir_;
    std::filesystem::path bin_, data_;
    std::string why_, asUser_;
    int port_ = 0;
    int databases_ = 0;
    bool started_ = false;
};

}  // namespace test_support
