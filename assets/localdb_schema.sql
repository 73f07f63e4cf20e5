-- Galdrun local database: the save tables, built up in numbered steps.
-- Each section below a separator line runs once, in its own transaction, on a file whose stored
-- version is lower than the section's number. Sections are never edited once shipped: a change of the
-- tables is a new section at the end. Statements end with a semicolon and hold none inside.
-- ****
-- ==>> DB-VERSION: 1
-- Options of the database itself: the stored schema version lives under the key dbVersion.
CREATE TABLE IF NOT EXISTS `options` (
    `key`   TEXT NOT NULL PRIMARY KEY,
    `value` TEXT
);
-- One row per save slot (game id 0, 1 or 2) that was ever chosen. A row inserted with its id alone
-- holds a new player.
CREATE TABLE IF NOT EXISTS `slot` (
    `id`              INTEGER NOT NULL PRIMARY KEY,
    `map_reached`     INTEGER NOT NULL DEFAULT 0,
    `level`           INTEGER NOT NULL DEFAULT 1,
    `xpTotal`         INTEGER NOT NULL DEFAULT 0,
    `xpBonus0Qty`     INTEGER NOT NULL DEFAULT 0,
    `xpBonus1Qty`     INTEGER NOT NULL DEFAULT 0,
    `xpBonus2Qty`     INTEGER NOT NULL DEFAULT 0,
    `player_name`     TEXT DEFAULT NULL,
    `player_pwd`      TEXT DEFAULT NULL,
    `maps_done`       TEXT NOT NULL DEFAULT '{}',
    `monstersKilled`  TEXT NOT NULL DEFAULT '{}',
    `savedGame`       TEXT DEFAULT NULL,
    `show_tooltips`   INTEGER NOT NULL DEFAULT 1,
    `savedGame_dev0`  TEXT DEFAULT NULL,
    `savedGame_dev1`  TEXT DEFAULT NULL,
    `savedGame_dev2`  TEXT DEFAULT NULL
);
-- ****
-- ==>> DB-VERSION: 2
-- Equipment items: ids come from one counter for the whole game, so an id is unique per slot.
CREATE TABLE IF NOT EXISTS `item` (
    `id`                      INTEGER NOT NULL,
    `game_id`                 INTEGER NOT NULL,
    `name_ids`                TEXT NOT NULL DEFAULT '',
    `classname`               TEXT NOT NULL DEFAULT '',
    `level`                   INTEGER NOT NULL DEFAULT 0,
    `quality`                 INTEGER NOT NULL DEFAULT 0,
    `container`               TEXT NOT NULL DEFAULT 'bag',
    `icon_classname`          TEXT NOT NULL DEFAULT '',
    `posInBag`                INTEGER NOT NULL DEFAULT -1,
    `stat_dmgPct`             INTEGER NOT NULL DEFAULT 0,
    `stat_atkSpeedPct`        INTEGER NOT NULL DEFAULT 0,
    `stat_rangePct`           INTEGER NOT NULL DEFAULT 0,
    `stat_critPoints`         INTEGER NOT NULL DEFAULT 0,
    `stat_critDmgPct`         INTEGER NOT NULL DEFAULT 0,
    `stat_dotDmgAbs`          INTEGER NOT NULL DEFAULT 0,
    `stat_addSlowEffect`      INTEGER NOT NULL DEFAULT 0,
    `stat_addStunEffect`      INTEGER NOT NULL DEFAULT 0,
    `stat_addSplashDmgEffect` INTEGER NOT NULL DEFAULT 0,
    `ilevel`                  INTEGER NOT NULL DEFAULT 0,
    `genKey`                  TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (`game_id`, `id`)
);
-- The skill ranks of a slot: at most one row per slot.
CREATE TABLE IF NOT EXISTS `skills` (
    `game_id`           INTEGER NOT NULL PRIMARY KEY,
    `pointsLeft`        INTEGER NOT NULL DEFAULT 0,
    `pointsTotal`       INTEGER NOT NULL DEFAULT 0,
    `specFootman`       INTEGER NOT NULL DEFAULT 0,
    `specArcher`        INTEGER NOT NULL DEFAULT 0,
    `specMage`          INTEGER NOT NULL DEFAULT 0,
    `footStun`          INTEGER NOT NULL DEFAULT 0,
    `archerRange`       INTEGER NOT NULL DEFAULT 0,
    `mageFast`          INTEGER NOT NULL DEFAULT 0,
    `criticalChance`    INTEGER NOT NULL DEFAULT 0,
    `palDivineStrike`   INTEGER NOT NULL DEFAULT 0,
    `archerArrowRain`   INTEGER NOT NULL DEFAULT 0,
    `mageRebound`       INTEGER NOT NULL DEFAULT 0,
    `barbMutilation`    INTEGER NOT NULL DEFAULT 0,
    `archerSuperPoison` INTEGER NOT NULL DEFAULT 0,
    `mageBurnedGround`  INTEGER NOT NULL DEFAULT 0,
    `berserker`         INTEGER NOT NULL DEFAULT 0,
    `wallRebuild`       INTEGER NOT NULL DEFAULT 0,
    `startGold`         INTEGER NOT NULL DEFAULT 0,
    `balisteThrough`    INTEGER NOT NULL DEFAULT 0,
    `plunder`           INTEGER NOT NULL DEFAULT 0,
    `balisteTriple`     INTEGER NOT NULL DEFAULT 0,
    `lives`             INTEGER NOT NULL DEFAULT 0,
    `balisteMagic`      INTEGER NOT NULL DEFAULT 0,
    `balistePoison`     INTEGER NOT NULL DEFAULT 0,
    `reallocation`      INTEGER NOT NULL DEFAULT 0,
    `interests`         INTEGER NOT NULL DEFAULT 0,
    `miniBaliste`       INTEGER NOT NULL DEFAULT 0,
    `balisteSlow`       INTEGER NOT NULL DEFAULT 0,
    `speedX`            INTEGER NOT NULL DEFAULT 0,
    `wallRegen`         INTEGER NOT NULL DEFAULT 0
);
-- ****
-- ==>> DB-VERSION: 3
-- What all slots share: the axes of the shop, in the one row with id 1.
CREATE TABLE IF NOT EXISTS `common_allslots` (
    `id`   INTEGER NOT NULL PRIMARY KEY,
    `axes` INTEGER NOT NULL DEFAULT 0
);
-- ****
-- ==>> DB-VERSION: 4
-- Chest items of a slot, counted per kind. A new player starts with 10 path previews.
ALTER TABLE `slot` ADD COLUMN `cItemLives` INTEGER NOT NULL DEFAULT 0;
ALTER TABLE `slot` ADD COLUMN `cItemGold` INTEGER NOT NULL DEFAULT 0;
ALTER TABLE `slot` ADD COLUMN `cItemPath` INTEGER NOT NULL DEFAULT 10;
ALTER TABLE `slot` ADD COLUMN `cItemResetSpells` INTEGER NOT NULL DEFAULT 0;
ALTER TABLE `slot` ADD COLUMN `cItemBomb` INTEGER NOT NULL DEFAULT 0;
-- ****
-- ==>> DB-VERSION: 5
-- Per map, the furthest wave reached in a lost game: below it the path preview is free.
ALTER TABLE `slot` ADD COLUMN `free_showpaths` TEXT NOT NULL DEFAULT '{}';
