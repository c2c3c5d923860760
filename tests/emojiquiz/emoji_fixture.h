#pragma once
// The emoji start menu on a scene of its own (the menu builder with a stand-in board canvas),
// one headless engine per test, and taps on world-space sprites through injected input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "emojiquiz/emoji_menu_build.h"
#include "emojiquiz/menu.h"
#include "emojiquiz/word_database.h"
#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/ui_build.h"
#include "tests/framework/captured_logs.h"

class EmojiMenuTest : public ::testing::Test {
protected:
    // Builds and activates the menu scene; no frame has run yet, so a test may still change the
    // word table before the menu's start step.
    void Start() {
        runner = std::make_unique<eng::test::Runner>();
        runner->scenes().add(0, "Menu", [] {
            // The word table as the picture level sets it up, before the menu.
            auto* words = eng::Node::create(Word_Database::kNodeName)->addComponent<Word_Database>();
            words->words_List.assign(200, "quiz");
            words->languagesName = EmojiMenu::LanguageNames();
            eng::Node* board = UiBuild::NewCanvas("Board");
            eng::Node* root = eng::Node::create("EmojiMenu");
            BuildEmojiMenu(*root, board);
            UiBuild::NewEventSystem();
        });
        runner->scenes().add(1, "Other", [] {});
        ASSERT_TRUE(runner->start());
    }
    void Frames(int n) { runner->runFrames(n); }

    static Word_Database* Db() { return eng::findByName(Word_Database::kNodeName)->getComponent<Word_Database>(); }
    static Menu* TheMenu() { return eng::findByName("MENU")->getComponent<Menu>(); }
    static eng::Node* Named(const std::string& name) { return eng::findByName(name); }

    // A release over the centre of the sprite's collider, as a finger would do it.
    void TapSprite(const std::string& name) {
        eng::Node* n = Named(name);
        ASSERT_NE(n, nullptr) << name;
        auto* collider = n->getComponent<eng::phys::Collider2D>();
        ASSERT_NE(collider, nullptr) << name;
        const eng::Rect b = collider->worldBounds();
        TapWorld(b.x + b.width / 2, b.y + b.height / 2);
    }
    void TapWorld(float x, float y) {
        const eng::Vector3 s = eng::Camera::main()->worldToScreen({x, y, 0});
        eng::Input::injectPointerDown({s.x, s.y});
        Frames(1);
        eng::Input::injectPointerUp({s.x, s.y});
        Frames(1);
    }
    static std::string TextAt(const std::string& from, const std::string& path) {
        eng::Node* n = Named(from);
        n = n ? n->find(path) : nullptr;
        auto* t = n ? n->getComponent<eng::ui::Text>() : nullptr;
        return t ? t->text() : "<missing>";
    }
    static int LogLines(const std::string& part) { return CapturedLogs::Lines(part); }

    std::unique_ptr<eng::test::Runner> runner;
};
