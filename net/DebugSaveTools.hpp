#pragma once
// Developer tools for the save database: a fixed, well-advanced test save that replaces every table,
// the conversion of a plain database into the encrypted one, and the mail of every row of every table
// (as statements ready to be pasted in as a new test save) through the game server.
//
// Nothing in the game makes it; a developer build does. The mail never carries the player's password
// (the column player_pwd goes out empty), and the test save holds no password either.
#include "net/AGatewayClient.hpp"
#include "net/CloudSaveUi.hpp"

#include "db/SqlRecord.hpp"

#include <memory>
#include <string>
#include <vector>

namespace net {

class DebugSaveTools {
  public:
    static constexpr const char* MAIL_ACTION = "mailsavedebug_mailpelu";

    // Becomes the singleton (a second one throws "singleton") and loads the test save.
    explicit DebugSaveTools(std::shared_ptr<AGatewayClient> gateway = nullptr,
                            std::shared_ptr<CloudSaveUi> ui = nullptr);
    ~DebugSaveTools();
    DebugSaveTools(const DebugSaveTools&) = delete;
    DebugSaveTools& operator=(const DebugSaveTools&) = delete;

    static DebugSaveTools* gI() { return instance_; }
    static const std::vector<std::string>& dbs();

    static bool isConversionAvailable();
    static void onConvertBD();
    void convertToEncrypted();

    // Empties every table and writes the test save's rows (values bound, never spliced into SQL).
    void loadTestSave();
    void readAllTables();
    void writeAllTables();
    void mailAllTables();

    // The text that mailAllTables sends (read from the tables just read).
    std::string mailText() const;

    // The test save: table name and row, in order (31 rows).
    struct TestRow {
        std::string table;
        db::SqlRecord row;
    };
    static const std::vector<TestRow>& testSave();

    const std::vector<std::vector<db::SqlRecord>>& arrs() const { return arrs_; }

  private:
    std::shared_ptr<AGatewayClient> gateway_;
    std::shared_ptr<CloudSaveUi> ui_;
    std::vector<std::vector<db::SqlRecord>> arrs_;
    static inline DebugSaveTools* instance_ = nullptr;
};

}  // namespace net
