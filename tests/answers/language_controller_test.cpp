#include "answers/language_controller.h"

#include <gtest/gtest.h>

#include "engine/platform/localisation.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widgets.h"
#include "framework/ui_build.h"

namespace {

// The language menu as a scene shows it, with the shipped term table loaded.
class LanguageMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        runner.scenes().add(0, "Menu", [this] {
            eng::platform::Localisation::get().loadFromResources();
            eng::Node* canvas = eng::Node::createUI("Canvas");
            UiBuild::MakeCanvas(*canvas);
            controller = LanguageMenu::Build(canvas, [this] { ++chosen; });
            UiBuild::NewEventSystem();
        });
        ASSERT_TRUE(runner.start());
        runner.runFrames(2);
    }
    void TearDown() override { eng::Resources::setRoot(""); }

    // The markers that are shown, by menu position.
    std::vector<int> shownMarkers() {
        std::vector<int> on;
        for (int i = 0; i < LanguageController::kChoiceCount; ++i)
            if (controller->MarkerAt(i)->activeSelf()) on.push_back(i);
        return on;
    }
    void tap(const char* handler) {
        eng::Node* b = eng::findByName(handler);
        ASSERT_NE(b, nullptr) << handler;
        ASSERT_TRUE(eng::ui::tapNode(*b)) << handler;
        runner.runFrames(3);
    }

    eng::test::Runner runner;
    LanguageController* controller = nullptr;
    int chosen = 0;
};

TEST_F(LanguageMenuTest, EveryButtonStoresItsNumberAndLanguage) {
    // The numbers follow the answer tables' order: 14 is never written, Ukrainian is 20, Chinese 21.
    std::vector<int> numbers;
    for (int i = 0; i < LanguageController::kChoiceCount; ++i) {
        controller->SwitchTo(i);
        const auto& c = LanguageController::Choices()[size_t(i)];
        EXPECT_EQ(eng::Prefs::getInt("numberLanguae", -1), c.number) << c.handler;
        EXPECT_EQ(eng::platform::Localisation::get().currentCode(), c.code) << c.handler;
        EXPECT_EQ(shownMarkers(), std::vector<int>{i}) << c.handler;
        numbers.push_back(c.number);
    }
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 12), 2);
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 14), 0);
    EXPECT_EQ(LanguageController::Choices()[20].number, 20);
    EXPECT_EQ(LanguageController::Choices()[21].number, 21);
}

TEST_F(LanguageMenuTest, PortugueseAndBrazilAreToldApartByBra) {
    tap("Switch_to_Thai");
    runner.runFrames(2);
    EXPECT_EQ(eng::Prefs::getInt("numberLanguae", -1), 12);
    EXPECT_EQ(eng::Prefs::getInt("bra", -1), 1);
    EXPECT_EQ(shownMarkers(), std::vector<int>{13});
    EXPECT_EQ(chosen, 1);

    tap("Switch_to_Russian");
    runner.runFrames(2);
    EXPECT_EQ(eng::Prefs::getInt("bra", -1), 0);
    EXPECT_EQ(eng::Prefs::getInt("numberLanguae", -1), 13);

    // A "bra" no button writes shows neither Portuguese marker.
    controller->Switch_to_Portuguese();
    eng::Prefs::setInt("bra", 2);
    controller->Check();
    EXPECT_TRUE(shownMarkers().empty());
}

TEST_F(LanguageMenuTest, TheChoiceSurvivesARestartOfTheLocalisation) {
    controller->Switch_to_Greek();
    eng::platform::Localisation::get().reset();
    eng::platform::Localisation::get().loadFromResources();
    EXPECT_EQ(eng::platform::Localisation::get().currentCode(), "el");
}

} // namespace
