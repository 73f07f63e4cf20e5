# Every outside library the game uses, gathered behind one interface target.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
# The game's own font files are registered with fontconfig at start-up.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(ZLIB REQUIRED)
find_package(LibLZMA REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

add_library(galdrun_thirdparty INTERFACE)
target_link_libraries(galdrun_thirdparty INTERFACE
  PkgConfig::SDL2 PkgConfig::CAIRO PkgConfig::PANGOCAIRO PkgConfig::FONTCONFIG PkgConfig::SQLCIPHER PkgConfig::CURL
  PkgConfig::SNDFILE OpenSSL::Crypto ZLIB::ZLIB LibLZMA::LibLZMA nlohmann_json::nlohmann_json
  pugixml::pugixml Threads::Threads)
# SQLCipher's sqlite3.h needs this to declare the key functions.
target_compile_definitions(galdrun_thirdparty INTERFACE SQLITE_HAS_CODEC=1 SQLITE_TEMP_STORE=2)
target_include_directories(galdrun_thirdparty INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(galdrun_thirdparty INTERFACE GALDRUN_VERSION="${PROJECT_VERSION}")

# The source and build folders, for tests and benchmarks only: the game finds its data from its own
# location (platform/runtime/InstallFolders), so no path of the building machine is kept in it.
add_library(galdrun_dev_paths INTERFACE)
target_compile_definitions(galdrun_dev_paths INTERFACE
  GALDRUN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  GALDRUN_BUILD_DIR="${CMAKE_BINARY_DIR}")

# The loopback game server of the tests is built on cpp-httplib.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
