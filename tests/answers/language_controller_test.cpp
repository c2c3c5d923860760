/*
 * Builds the language menu in a test scene, taps its buttons by node name and checks what each
 * choice leaves behind: two stored preferences, the language of the localisation service and the
 * visible marker. The table kRows holds the expected values and also checks the code and number
 * lookups of AnswerBase. Preferences and the localisation service are shared state, so the tests
 * write known values or make a choice before they read. The resource root must be set before the
 * scene starts, because building the scene loads the term table.
 */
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
        // A failed start ends the set-up and skips the test body, which would otherwise use a
        // controller that is still null.
        ASSERT_TRUE(runner.start());
        runner.runFrames(2);
    }
    void TearDown() override { eng::Resources::setRoot(""); }

    // The markers that are shown, by menu position.
    std::vector<int> shownMarkers() {
        // Positions are collected in rising order, so comparing with a one-element vector proves
        // both that this marker is on and that all the others are off.
        std::vector<int> on;
        for (int i = 0; i < LanguageController::kChoiceCount; ++i)
            if (controller->MarkerAt(i)->activeSelf()) on.push_back(i);
        return on;
    }
    // The handler name is also the name of the button's node. A fatal assertion in here leaves
    // only this helper, not the calling test, so the caller's own checks still run after a failed
    // tap.
    void tap(const char* handler) {
        eng::Node* b = eng::findByName(handler);
        ASSERT_NE(b, nullptr) << handler;
        ASSERT_TRUE(eng::ui::tapNode(*b)) << handler;
        runner.runFrames(3);
    }

    eng::test::Runner runner;
    LanguageController* controller = nullptr;
    // Counts calls of the callback handed to LanguageMenu::Build.
    int chosen = 0;
};

// The language menu's rows as the game defines them, written out rather than read from the code:
// a number changed in the code must fail here.
struct Row {
    const char* handler;
    const char* name;
    const char* code;
    // Value expected under "numberLanguae". It is not the menu position: the two Portuguese rows
    // share 12 and no row has 14, so Russian is at position 14 with number 13, while from Turkish
    // on the two agree again.
    int number;
    // Value expected under "bra", the only stored value that differs between the two Portuguese
    // rows.
    int bra;
};
constexpr Row kRows[] = {
    {"Switch_to_English", "English", "en", 0, 0},
    {"Switch_to_Vietnamese", "Vietnamese", "vi", 1, 0},
    {"Switch_to_Greek", "Greek", "el", 2, 0},
    {"Switch_to_Danish", "Danish", "da", 3, 0},
    {"Switch_to_Indonesian", "Indonesian", "id", 4, 0},
    {"Switch_to_Spanish", "Spanish", "es", 5, 0},
    {"Switch_to_Italian", "Italian", "it", 6, 0},
    {"Switch_to_Korean", "Korean", "ko", 7, 0},
    {"Switch_to_Malay", "Malay", "ms", 8, 0},
    {"Switch_to_German", "German", "de", 9, 0},
    {"Switch_to_Dutch", "Dutch", "nl", 10, 0},
    {"Switch_to_Norwegian", "Norwegian", "nb", 11, 0},
    {"Switch_to_Portuguese", "Portuguese", "pt", 12, 0},
    {"Switch_to_Thai", "Portuguese", "pt", 12, 1},
    {"Switch_to_Russian", "Russian", "ru", 13, 0},
    {"Switch_to_Turkish", "Turkish", "tr", 15, 0},
    {"Switch_to_Finnish", "Finnish", "fi", 16, 0},
    {"Switch_to_French", "French", "fr", 17, 0},
    {"Switch_to_Swedish", "Swedish", "sv", 18, 0},
    {"Switch_to_Japanese", "Japanese", "ja", 19, 0},
    {"Switch_to_Ukrainian", "Ukrainian", "uk", 20, 0},
    {"Switch_to_Chinese", "Chinese", "zh", 21, 0},
    {"Switch_to_Czech", "Czech", "cs", 22, 0},
    {"Switch_to_Polish", "Polish", "pl", 23, 0},
    {"Switch_to_Catalan", "Catalan", "ca", 24, 0},
    {"Switch_to_Croatian", "Croatian", "hr", 25, 0},
    {"Switch_to_Hindi", "Hindi", "hi", 26, 0},
    {"Switch_to_Hungarian", "Hungarian", "hu", 27, 0},
    {"Switch_to_Romanian", "Romanian", "ro", 28, 0},
    {"Switch_to_Slovak", "Slovak", "sk", 29, 0},
};

TEST_F(LanguageMenuTest, EveryButtonStoresTheNumberAndLanguageOfItsRow) {
    // Fatal because the loop runs to kChoiceCount and would read past the end of kRows if the menu
    // had more choices.
    ASSERT_EQ(std::size(kRows), size_t(LanguageController::kChoiceCount));
    for (int i = 0; i < LanguageController::kChoiceCount; ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.handler);
        EXPECT_EQ(LanguageController::Choices()[size_t(i)].handler, row.handler) << "menu order";
        // No row expects -1, so a handler that fails to write cannot pass on a value left by the
        // row before. That matters most for "bra", which is 0 in nearly every row.
        eng::Prefs::setInt("numberLanguae", -1);
        eng::Prefs::setInt("bra", -1);
        tap(row.handler);
        EXPECT_EQ(eng::Prefs::getInt("numberLanguae", -1), row.number);
        EXPECT_EQ(eng::Prefs::getInt("bra", -1), row.bra);
        EXPECT_EQ(eng::platform::Localisation::get().currentLanguage(), row.name);
        EXPECT_EQ(eng::platform::Localisation::get().currentCode(), row.code);
        EXPECT_EQ(shownMarkers(), std::vector<int>{i});
    }
}

// The same numbers seen from the answer tables' side: the first-launch dialog stores the number
// of the player's code, and a number gives back its language.
TEST(LanguageTableTest, CodesAndNumbersAgreeWithTheMenuRows) {
    // Both Portuguese rows pass because they carry the same code and number; "bra" plays no part
    // in these lookups.
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.handler);
        EXPECT_EQ(AnswerBase::LanguageForCode(row.code), row.number);
        EXPECT_EQ(AnswerBase::LanguageAt(row.number).name, row.name);
        EXPECT_EQ(AnswerBase::LanguageAt(row.number).code, row.code);
    }
    // No button stores 14; it reads as Portuguese.
    EXPECT_EQ(AnswerBase::LanguageAt(14).code, "pt");
}

TEST_F(LanguageMenuTest, PortugueseAndBrazilAreToldApartByBra) {
    tap("Switch_to_Thai");
    runner.runFrames(2);
    EXPECT_EQ(eng::Prefs::getInt("numberLanguae", -1), 12);
    EXPECT_EQ(eng::Prefs::getInt("bra", -1), 1);
    // 13 is the menu position of the second Portuguese row, although the stored number is 12.
    EXPECT_EQ(shownMarkers(), std::vector<int>{13});
    EXPECT_EQ(chosen, 1);

    tap("Switch_to_Russian");
    runner.runFrames(2);
    // Choosing another language has to write 0 over the 1 left by the previous tap.
    EXPECT_EQ(eng::Prefs::getInt("bra", -1), 0);
    EXPECT_EQ(eng::Prefs::getInt("numberLanguae", -1), 13);

    // A "bra" no button writes shows neither Portuguese marker.
    controller->Switch_to_Portuguese();
    // Written straight to the preferences, past the controller, so Check() has to run before the
    // markers reflect it.
    eng::Prefs::setInt("bra", 2);
    controller->Check();
    EXPECT_TRUE(shownMarkers().empty());
}

TEST_F(LanguageMenuTest, TheChoiceSurvivesARestartOfTheLocalisation) {
    // Greek is not the first language of the table, so falling back to that one after the reset
    // would not satisfy the check.
    controller->Switch_to_Greek();
    eng::platform::Localisation::get().reset();
    eng::platform::Localisation::get().loadFromResources();
    EXPECT_EQ(eng::platform::Localisation::get().currentCode(), "el");
}

} // namespace
