// The puzzle scene and each of its dialogs, open while the language changes: every text follows
// at once (numbers included), and comes back when the language does.
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include "engine/platform/localisation.h"
#include "engine/ui/text.h"
#include "framework/interface_terms.h"
#include "shell/level_store.h"
#include "tests/framework/node_paths.h"
#include "tests/tilepuzzle/puzzle_fixture.h"

namespace {

// Starts and ends in English. SetLanguage steps the runner, so it is called after the base SetUp
// and before the base TearDown. TearDown also runs after a fatal failure, so a case that stops
// while Russian is set does not leave it behind.
class HexaLanguageTest : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        InterfaceTerms::EnsureLoaded();
        SetLanguage("English", "en");
    }
    void TearDown() override {
        SetLanguage("English", "en");
        PuzzleFixture::TearDown();
    }

    // Gives the texts a single frame to follow the change, which is what "at once" means in this
    // test.
    void SetLanguage(const char* name, const char* code) {
        eng::platform::Localisation::get().setLanguageAndCode(name, code, false);
        runner->step();
    }

    // Gives null when no dialog is open or the path is not found; Tap turns that null into a test
    // failure.
    eng::Node* DialogNode(const std::string& path) const {
        DialogController* dc = DialogController::instance.get();
        return dc && dc->current ? dc->current->node().find(path) : nullptr;
    }

    void Tap(eng::Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(eng::ui::tapNode(*n));
    }
};

} // namespace

TEST_F(HexaLanguageTest, EveryTextFollowsALanguageChangeWhileTheSceneAndEachDialogShow) {
    struct Case {
        const char* what;
        int level;
        int dialog;                             // -1: none
        int hints;                              // the balance when the level opens
        std::function<void()> open;             // brings the dialog up
        std::vector<const char*> russian;       // texts that must show after the change
    };
    // The level and the balance decide what can open. Level 2 brings no gift in the way, levels 3
    // and 7 do bring one, and a balance of 0 makes the hint button lead to the shop.
    const Case cases[] = {
        {"the scene", 2, -1, 4, [] {}, {"Уровень 2", "Подсказка (4)", "Пауза", "Заново"}},
        {"pause", 2, int(DialogType::Pause), 4, [this] { Tap(Find("PauseButton")); },
         {"Пауза", "Продолжить", "Уровни"}},
        {"replay question", 2, int(DialogType::YesNo), 4, [this] { Tap(Find("ReplayButton")); },
         {"Начать этот уровень заново с пустого поля?", "Да", "Нет"}},
        {"hint shop", 2, int(DialogType::Shop), 0, [this] { Tap(Find("HintButton")); },
         {"Магазин подсказок", "Подсказки: 5", "Подсказки: 40", "Купить", "Подсказка (0)"}},
        {"completion", 2, int(DialogType::Complete), 4,
         [this] {
             for (Piece* p : Pieces())
                 if (!p->isExtra) PlaceAt(p, p->center);
             // Long enough for the tiles to fade and the completion dialog to come up.
             runner->runSeconds(2);
         },
         {"Уровень пройден!", "Далее"}},
        {"gift, closed box", 3, int(DialogType::LevelGift), 4, [this] { runner->runSeconds(0.3); }, {"Открыть"}},
        {"gift, three hints", 7, int(DialogType::LevelGift), 4,
         [this] {
             runner->runSeconds(0.3);
             auto* g = dynamic_cast<GiftDialog*>(DialogController::instance->current.get());
             ASSERT_NE(g, nullptr);
             // Narrowing the range to one value fixes the random gift, so the Russian text can be
             // compared with its number in it.
             g->minHint = g->maxHint = 3;
             Tap(DialogNode("Panel/Before/OpenButton"));
             runner->runSeconds(1.5);
         },
         {"Поздравляем! Получено подсказок: 3"}},
    };
    // Any Latin letter left after the switch to Russian counts as an untranslated text.
    const std::regex latin("[A-Za-z]");
    // The close button's cross and the gift's "3 x" are signs, not words.
    const std::regex sign("X|[0-9]+ x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the level opens, as the hint button shows the balance: with 0 the Russian
        // text must read "Подсказка (0)".
        GameState::hint.SetValue(c.hints);
        // Clears the saved layout, as several cases open the same level and pieces placed in one
        // must not come back in the next.
        Tarnwick::Utils::SetLevelData(1, c.level, "");
        ASSERT_NO_FATAL_FAILURE(Open(1, c.level));
        ASSERT_NO_FATAL_FAILURE(c.open());
        runner->runSeconds(0.5);
        ASSERT_EQ(CurrentDialog(), c.dialog);
        const auto english = NodePaths::ShownTexts();

        SetLanguage("Russian", "ru");
        const auto russian = NodePaths::ShownTexts();
        EXPECT_EQ(russian.size(), english.size()) << "texts appeared or went away";
        for (const auto& [node, text] : russian) {
            // The whole text has to match, so "3 x" is let through while a longer text containing
            // it is still searched for Latin letters.
            if (!std::regex_match(text, sign)) {
                EXPECT_FALSE(std::regex_search(text, latin)) << node->name() << " still shows \"" << text << "\"";
            }
        }
        std::set<std::string> shown;
        for (const auto& [node, text] : russian) shown.insert(text);
        for (const char* want : c.russian) EXPECT_TRUE(shown.count(want)) << "no \"" << want << "\"";

        SetLanguage("English", "en");
        // Compares the nodes as well as their texts, so a text that moved to another node would
        // fail too.
        EXPECT_EQ(NodePaths::ShownTexts(), english) << "the texts did not come back with the language";
    }
}
