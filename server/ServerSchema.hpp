#pragma once
// The tables of the server's own store, in the versioned form of the game's schema scripts.
namespace server {

class ServerSchema {
  public:
    ServerSchema() = delete;
    static const char* script();
};

}  // namespace server
