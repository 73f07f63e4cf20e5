#include "server/ServerSchema.hpp"

namespace server {

const char* ServerSchema::script() {
    return R"(-- Galdrun game server store.
-- ****
-- ==>> DB-VERSION: 1
CREATE TABLE IF NOT EXISTS `options` (
    `key`   TEXT NOT NULL PRIMARY KEY,
    `value` TEXT
);
-- The devices registered, by their identifier.
CREATE TABLE IF NOT EXISTS `devices` (
    `device_id`   TEXT NOT NULL PRIMARY KEY,
    `kind`        TEXT,
    `app_id`      TEXT,
    `app_version` TEXT,
    `first_seen`  INTEGER NOT NULL,
    `last_seen`   INTEGER NOT NULL
);
-- The server copy of a device's saves: one JSON array of rows per save table.
CREATE TABLE IF NOT EXISTS `save_copies` (
    `device_id` TEXT NOT NULL,
    `table_key` TEXT NOT NULL,
    `rows`      TEXT NOT NULL,
    `saved_at`  INTEGER NOT NULL,
    PRIMARY KEY (`device_id`, `table_key`)
);
-- Error reports of the clients, once each.
CREATE TABLE IF NOT EXISTS `error_reports` (
    `digest`    TEXT NOT NULL PRIMARY KEY,
    `device_id` TEXT,
    `action`    TEXT,
    `report`    TEXT NOT NULL,
    `at`        INTEGER NOT NULL
);
-- The developers' save dumps, once each.
CREATE TABLE IF NOT EXISTS `dev_mails` (
    `digest`    TEXT NOT NULL PRIMARY KEY,
    `device_id` TEXT,
    `body`      TEXT NOT NULL,
    `at`        INTEGER NOT NULL
);
)";
}

}  // namespace server
