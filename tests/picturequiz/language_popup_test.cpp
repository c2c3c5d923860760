// The picture quiz's language list, opened from the main menu: one button per language with
// its flag, the language in use only closes the list, another one is stored and reloads the
// scene with its texts, and the back key closes the list.
#include "picturequiz/language_popup.h"

#include "engine/ui/image.h"
#include "menu_fixture.h"

namespace {

// Every language button is a child of this node, named after its language, so the tests reach one
// by appending "/" and the name.
constexpr const char* kField = "PictureQuizCanvas/LanguagePanel/Card/Area/Scroll/Viewport/Languages";

class LanguagePopupTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The order written here matters, because the first test expects the buttons in this same
        // order.
        WriteStreaming("languages.json", R"(["English","Greek"])");
        WriteStreaming("English.json", SetsFile({{"animals", 1, 3}}, "PLAY"));
        WriteStreaming("Greek.json", SetsFile({{"animals", 1, 3}}, "ΠΑΙΞΕ"));
        Pictures("animals", 3);
        Picture("flags/Greek"); // English has no flag
    }
    // The preference is set before the scene is built, so English is the language in use when the
    // list opens. An ASSERT that fails in here ends only this helper, not the test that called it.
    void Open() {
        Launch([] { eng::Prefs::setString("language", "English"); });
        Tap("PictureQuizCanvas/Buttons/LanguageButton");
        ASSERT_TRUE(Active("PictureQuizCanvas/LanguagePanel"));
    }
    static eng::ui::Image* Flag(const std::string& lang) {
        return Find(std::string(kField) + "/" + lang + "/Flag")->getComponent<eng::ui::Image>();
    }
};

TEST_F(LanguagePopupTest, OneButtonPerLanguageWithItsFlag) {
    Open();
    std::vector<std::string> names;
    for (eng::Node* c : Find(kField)->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Greek"}));
    // The label is the language name in capitals, while the node keeps the spelling from
    // languages.json, which the paths rely on.
    EXPECT_EQ(Text(std::string(kField) + "/Greek/Text"), "GREEK");
    EXPECT_NE(Flag("Greek")->sprite(), nullptr);
    EXPECT_EQ(Flag("English")->sprite(), nullptr);
    EXPECT_TRUE(eng::log::capturedContains("There is no \"English\" sprite in Resources folder"));
}

TEST_F(LanguagePopupTest, TheLanguageInUseOnlyClosesTheList) {
    Open();
    // Taken after Open, so that the load done by Launch is not counted and only one caused by the
    // tap could change it.
    const auto loads = eng::Engine::get().loadSerial();
    // Empties the sound record; otherwise the sound of opening the list would appear beside
    // "delete" below.
    Played();
    Tap(std::string(kField) + "/English");
    EXPECT_FALSE(Active("PictureQuizCanvas/LanguagePanel"));
    EXPECT_EQ(Played(), std::vector<std::string>{"delete"});
    EXPECT_EQ(eng::Engine::get().loadSerial(), loads);
    EXPECT_FALSE(fs::exists(PrivateFile("saves.json"))) << "nothing saved";
}

TEST_F(LanguagePopupTest, AnotherLanguageIsStoredClearsRevealedLettersAndReloads) {
    Open();
    // Three revealed letters and the removed-letters flag are stored together, so the checks at
    // the end can tell which of the two the language change resets.
    LevelInfo entry("7", 7);
    entry.lettersOppened = 3;
    entry.isLettersRemoved = true;
    DataManager::Instance->saveInstance().SetDirectoryState(entry);
    const auto loads = eng::Engine::get().loadSerial();
    Tap(std::string(kField) + "/Greek");
    EXPECT_EQ(eng::Prefs::getString("language"), "Greek");
    // This text exists only in Greek.json, so reading it shows that the language file itself was
    // exchanged and not just the preference.
    EXPECT_EQ(DataManager::Instance->GetLocalizedValue(ElementType::play_button), "ΠΑΙΞΕ");
    EXPECT_EQ(eng::Engine::get().loadSerial(), loads + 1);
    EXPECT_EQ(eng::Engine::get().activeScene().name, SceneIds::kStartMenuName);
    const LevelInfo& saved = DataManager::Instance->saveInstance().GetDirectoryState("7");
    // The count falls from 3 to 0, while the flag set on the same entry survives.
    EXPECT_EQ(saved.lettersOppened, 0);
    EXPECT_TRUE(saved.isLettersRemoved);
    EXPECT_TRUE(fs::exists(PrivateFile("saves.json")));
}

TEST_F(LanguagePopupTest, BackKeyClosesOnlyTheList) {
    Open();
    Back();
    EXPECT_FALSE(Active("PictureQuizCanvas/LanguagePanel"));
    EXPECT_TRUE(Active("PictureQuizCanvas/Buttons"));
    // The fixture returns -2 when there is no dialog controller, so -1 means that the controller
    // exists and no quit question was raised.
    EXPECT_EQ(DialogType(), -1);
}

} // namespace
