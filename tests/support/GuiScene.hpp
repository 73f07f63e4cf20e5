#pragma once
// The world of the screen and popup tests: the widget scene's stage of 800 by 600 with its scripted
// pointer, the game's classes, the generated packages of the 800-wide layout that hold the screens and
// popups, and an application root on the stage. Every class-level state is reset before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/DbTestSupport.hpp"
#include "tests/support/GameClasses.hpp"
#include "tests/support/WidgetScene.hpp"
#include "tools/Tools.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace test_support {

class GuiScene : public ::testing::Test {
  protected:
    static constexpr int kWidth = 800;

    void SetUp() override {
        dbtest::resetSaveLayer();
        registerGameClasses();
        scene = std::make_unique<WidgetScene>();
        for (const auto& e : platform::AssetLibrary::gI().loadAll(assets_test::widthDir(kWidth),
                                                                  {"loading", "menus", "main_gui"}))
            ADD_FAILURE() << e.what();
        root = std::make_shared<platform::Sprite>();
        scene->stage->addChild(root);
        tools::system::ScreenInfo::root = root;
        tools::system::ScreenInfo::designWidth = kWidth;
        useLanguage("en");
    }
    void TearDown() override {
        root.reset();
        scene.reset();  // resets every class-level state
        dbtest::resetSaveLayer();
    }

    // The texts of the game's language file of that language ("en", "fr"), loaded as the game does.
    void useLanguage(const std::string& lang) {
        i18n::I18n::resetForTests();
        i18n::I18n::setFetcher([](const std::string& url, auto done) {
            done(dbtest::readText(std::filesystem::path(GALDRUN_SOURCE_DIR) / "assets" / url), "");
        });
        i18n::I18n::loadFile("i18n/lang." + lang + ".xml");
        scene->driver.frames(2);
        ASSERT_TRUE(i18n::I18n::instance().isLoaded()) << i18n::I18n::instance().lastError();
    }

    // Presses and releases the pointer on the centre of an object, then lets one frame run.
    void tap(const std::shared_ptr<platform::DisplayObject>& o) {
        ASSERT_TRUE(o);
        ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
        const auto b = o->getBounds(scene->stage.get());
        scene->driver.click(b.x + b.width / 2, b.y + b.height / 2);
        scene->driver.frames(1);
    }
    // A tap on the stage away from every popup (on the shade).
    void tapAside() {
        scene->driver.click(4, 4);
        scene->driver.frames(1);
    }

    // The text of the field "txt" (or of the field named by the last part of the path).
    static std::string textAt(const platform::DisplayObject& o, const std::string& path) {
        auto tf = brast::gui::GUITools::childAs<platform::TextField>(o, path + ".txt");
        if (!tf) tf = brast::gui::GUITools::childAs<platform::TextField>(o, path);
        return tf ? tf->text() : std::string("<no field " + path + ">");
    }

    // The text of the first field of that name in a button's up state.
    static std::string labelOf(const std::shared_ptr<platform::DisplayObject>& button,
                               const std::string& field = "txt") {
        auto b = std::dynamic_pointer_cast<platform::SimpleButton>(button);
        if (!b || !b->upState()) return "<no button>";
        std::string found = "<no field " + field + ">";
        bool seen = false;
        tools::Tools::visitTree(*b->upState(), {}, [&](platform::DisplayObject& d, std::any&) {
            if (auto* tf = dynamic_cast<platform::TextField*>(&d); tf && !seen && tf->name() == field) {
                found = tf->text();
                seen = true;
            }
        });
        return found;
    }

    std::unique_ptr<WidgetScene> scene;
    std::shared_ptr<platform::Sprite> root;
};

}  // namespace test_support
