/*
 * Checks that a label with LocalizedText shows its term in the current language, puts the prefix
 * in front and uses the fallback when there is no translation. The labels are made while the scene
 * loads, after the table and the language are set.
 */
#include "framework/localized_text.h"

#include <gtest/gtest.h>

#include "engine/platform/localisation.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"

namespace {

// The German entry of only_en is empty, while the term "nope" used below has no entry at all.
constexpr const char* kTable = R"({"languages":[{"name":"English","code":"en"},{"name":"German","code":"de"}],
 "terms":{"hello":{"en":"Hello","de":"Hallo"},"only_en":{"en":"Only","de":""}}})";

TEST(LocalizedTextTest, FollowsTheLanguageAndFallsBackOnAMissingTerm) {
    eng::test::Runner runner;
    eng::ui::Text* hello = nullptr;
    eng::ui::Text* onlyEn = nullptr;
    eng::ui::Text* missing = nullptr;
    runner.scenes().add(0, "S", [&] {
        eng::platform::Localisation::get().loadTable(kTable);
        eng::platform::Localisation::get().setLanguageAndCode("English", "en", false);
        auto make = [](const char* term, const char* fallback) {
            eng::Node* n = eng::Node::createUI(term);
            auto* t = n->addComponent<eng::ui::Text>();
            LocalizedText::Attach(*n, term, fallback)->prefix = "> ";
            return t;
        };
        hello = make("hello", "Hi");
        onlyEn = make("only_en", "Fallback");
        missing = make("nope", "Default");
    });
    ASSERT_TRUE(runner.start());
    runner.runFrames(1);
    EXPECT_EQ(hello->text(), "> Hello");
    EXPECT_EQ(missing->text(), "> Default");

    eng::platform::Localisation::get().setLanguageAndCode("German", "de", false);
    // Read without running a frame: a language change must reach the labels at once.
    EXPECT_EQ(hello->text(), "> Hallo");
    EXPECT_EQ(onlyEn->text(), "> Fallback");  // an empty translation is treated as missing
}

} // namespace
