#pragma once
// The tables of the server's store, the same on every engine: the statements that make them, with the
// engine's auto-numbered key type put in.
#include <string>
#include <vector>

namespace server {

class ServerSchema {
  public:
    ServerSchema() = delete;
    static std::vector<std::string> statements(const std::string& autoIdType);
};

}  // namespace server
