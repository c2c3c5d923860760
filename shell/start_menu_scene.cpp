#include "shell/start_menu_scene.h"

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/base_controller.h"
#include "framework/buttons.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/dialogs.h"
#include "framework/interface_terms.h"
#include "framework/localized_text.h"
#include "framework/scene_ids.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "framework/data_container.h"
#include "shell/first_scene_controller.h"
#include "shell/journal.h"
#include "shell/terms_dialog.h"

namespace StartMenu {

namespace {

using eng::Node;
using eng::Vector2;

// The label at `path` shows the term and follows the language from then on.
void setLabelTerm(Node& root, const std::string& path, const std::string& term, const std::string& fallback) {
    if (Node* n = root.find(path))
        if (n->getComponent<eng::ui::Text>()) LocalizedText::Show(*n, term, fallback);
}

eng::Color withAlpha(eng::Color c, float a) {
    c.a = a;
    return c;
}

Node* disc(Node* parent, const std::string& name, Vector2 pos, float diameter, eng::Color colour) {
    Node* n = Node::createUI(name, parent);
    UiBuild::Place(n, pos, {diameter, diameter});
    auto* img = n->addComponent<eng::ui::Image>();
    img->setSprite(Theme::Circle());
    img->setColor(colour);
    img->raycastTarget = false;
    return n;
}

// Soft light circles behind everything, so the background is not one flat colour.
void buildBackground(Node* canvas) {
    Node* bg = Node::createUI("Background", canvas);
    UiBuild::Stretch(bg);
    UiBuild::AddImage(bg, Theme::kBackground)->raycastTarget = false;
    disc(bg, "GlowTop", {-380, 760}, 820, withAlpha(Theme::kBackgroundLight, 0.55f));
    disc(bg, "GlowBottom", {430, -800}, 900, withAlpha(Theme::kBackgroundLight, 0.45f));
    disc(bg, "GlowSmall", {420, 260}, 240, withAlpha(Theme::kBackgroundLight, 0.35f));
    disc(bg, "GlowDot", {-430, -300}, 120, withAlpha(Theme::kBackgroundLight, 0.5f));
}

// The emblem: a paw print on a warm disc with a light ring.
void buildEmblem(Node* logo) {
    Node* ring = disc(logo, "Emblem", {0, 250}, 360, Theme::kPanel);
    disc(ring, "Disc", {0, 0}, 320, Theme::kPrimary);
    const eng::Color paw = Theme::kBackground;
    disc(ring, "Pad", {0, -40}, 130, paw);
    disc(ring, "ToeOuterLeft", {-92, 36}, 56, paw);
    disc(ring, "ToeInnerLeft", {-36, 86}, 60, paw);
    disc(ring, "ToeInnerRight", {36, 86}, 60, paw);
    disc(ring, "ToeOuterRight", {92, 36}, 56, paw);
}

eng::ui::Text* buildLogo(Node* canvas) {
    Node* logo = Node::createUI("Logo", canvas);
    UiBuild::Place(logo, {0, 380}, {1000, 800});
    buildEmblem(logo);
    const int titleSize = Theme::kFontTitle + 56;
    UiBuild::Label(logo, "TitleShadow", "Menagerie", {6, -28}, {1000, 170}, titleSize, withAlpha(Theme::kText, 0.45f))
        ->setFontStyle(eng::ui::FontStyle::Bold);
    UiBuild::Label(logo, "Title", "Menagerie", {0, -20}, {1000, 170}, titleSize, Theme::kTextOnColour)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    // The caption reads the same in every language: the game's animals in a few scripts.
    // Large language sizes wrap onto a second line instead of running off the screen.
    auto* caption = UiBuild::Label(logo, "Caption", "Animals · Animaux · Tiere · Животные · 動物", {0, -190},
                                   {980, 180}, kCaptionDefaultSize, Theme::kCoin);
    caption->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    return caption;
}

// The journal's open button in the top-right corner: a small gift with the badge of rewards
// not yet collected (hidden until the controller finds some), captioned "Journal".
eng::ui::Button* buildJournalCorner(Node* canvas, FirstSceneController* fsc) {
    Node* corner = Node::createUI("JournalButton", canvas);
    UiBuild::Pin(corner, {1, 1}, {-48, -60}, {150, 150});
    auto* back = UiBuild::AddPanel(corner, withAlpha(Theme::kBackgroundLight, 0.9f));
    auto* button = corner->addComponent<eng::ui::Button>();
    button->setTargetGraphic(back);
    // Square-cut pieces: at this size rounded corners would turn the box into a blob.
    const struct Piece {
        const char* name;
        Vector2 pos, size;
        eng::Color colour;
    } pieces[] = {
        {"Gift", {0, -14}, {80, 62}, Theme::kPrimary},
        {"Lid", {0, 26}, {96, 24}, Theme::kCoin},
        {"Ribbon", {0, 0}, {18, 100}, Theme::kNegative},
        {"BowLeft", {-16, 46}, {26, 18}, Theme::kNegative},
        {"BowRight", {16, 46}, {26, 18}, Theme::kNegative},
    };
    for (const Piece& p : pieces) {
        Node* n = Node::createUI(p.name, corner);
        UiBuild::Place(n, p.pos, p.size);
        UiBuild::AddImage(n, p.colour)->raycastTarget = false;
    }
    auto* caption = UiBuild::TermLabel(corner, "Caption", "journal_title", "Journal", {-20, -112}, {230, 60},
                                       Theme::kFontSmall, Theme::kTextOnColour);
    caption->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
    caption->raycastTarget = false;

    Node* badge = disc(corner, "Addition", {58, 58}, 74, Theme::kNegative);
    auto* number = UiBuild::Label(badge, "AdditionText", "0", {0, 0}, {74, 74}, Theme::kFontSmall, Theme::kTextOnColour);
    number->setFontStyle(eng::ui::FontStyle::Bold);
    number->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
    badge->setActive(false);
    fsc->addition = badge;
    fsc->addition_text = number;
    return button;
}

void goButton(Node* canvas, const std::string& name, const std::string& term, const std::string& caption, Vector2 pos,
              eng::Color colour, int scene) {
    auto* b = UiBuild::TermButton(canvas, name, term, caption, pos, {Theme::kButtonWidth + 200, Theme::kButtonHeight + 20},
                                  colour);
    if (Node* label = b->node().find("Label")) label->getComponent<eng::ui::Text>()->setFontSize(Theme::kFontButton + 10);
    auto* go = b->node().addComponent<ButtonGotoScene>();
    go->sceneIndex = scene;
    go->useScreenFader = true;
}

void buildMenu(Node* canvas) {
    // A light card under the buttons ties them together.
    // The picture quiz's play button sits at the top of the card, above these two (see
    // kPictureQuizPlayY); its other buttons are in the rows below the card.
    Node* card = UiBuild::Panel(canvas, "MenuCard", {0, -218}, {Theme::kButtonWidth + 280, 656},
                                withAlpha(Theme::kPanel, 0.12f));
    card->getComponent<eng::ui::Image>()->raycastTarget = false;
    goButton(canvas, "WordGameButton", "button_word_game", "Word game", {0, -240}, Theme::kPrimary, SceneIds::kWordGame);
    goButton(canvas, "WorldMapButton", "button_world_map", "World map", {0, -440}, Theme::kSecondary, SceneIds::kWorldSelection);
#ifdef MENAGERIE_DEVELOPMENT
    // A development tool, out of the way of the player's buttons.
    goButton(canvas, "LevelMakerButton", "button_level_maker", "Level maker", {0, 380}, Theme::kPositive,
             SceneIds::kLevelMaker);
#endif

    Node* version = Node::createUI("Version", canvas);
    UiBuild::Pin(version, {0.5f, 0}, {0, 50}, {600, 60});
    UiBuild::AddText(version, std::string("v") + eng::App::version(), Theme::kFontSmall,
                     withAlpha(Theme::kTextOnColour, 0.55f));
}

} // namespace

eng::Template QuitQuestionTemplate() {
    eng::Template t = DialogTemplates::QuitGame();
    t.patch([](Node& root) {
        setLabelTerm(root, "Panel/Title", "quit_title", "Quit game");
        setLabelTerm(root, "Panel/Message", "quit_message", "Do you really want to quit?");
        setLabelTerm(root, "Panel/YesButton/Label", "button_yes", "Yes");
        setLabelTerm(root, "Panel/NoButton/Label", "button_no", "No");
    });
    return t;
}

} // namespace StartMenu

namespace StartMenu {

Scene Build() {
    InterfaceTerms::EnsureLoaded();
    AddStandardSceneObjects<HomeController>(SceneIds::kStartMenuName, Music::Type::MainMusic);
    eng::Node::create("DataContainer")->addComponent<DataContainer>();
    eng::Node::create("QuitGame")->addComponent<QuitGame>();

    std::vector<eng::Template> slots = DialogTemplates::Standard();
    slots[size_t(DialogType::QuitGame)] = QuitQuestionTemplate();
    slots[size_t(DialogType::FirstTime)] = TermsDialog::Template();
    DialogController* dialogs = DialogTemplates::CreateDialogLayer(std::move(slots));

    eng::Node* canvas = UiBuild::NewCanvas("StartMenuCanvas");
    auto* fsc = eng::Node::create("FirstSceneController")->addComponent<FirstSceneController>();
    buildBackground(canvas);
    fsc->logo_text_1 = buildLogo(canvas);
    buildMenu(canvas);
    eng::ui::Button* journalButton = buildJournalCorner(canvas, fsc);

    // The journal covers every menu of the scene, so it has a canvas of its own above them.
    Journal::Built journal = Journal::Build(UiBuild::NewCanvas("JournalCanvas", kJournalSortingOrder));
    Journal::BindOpenButton(journalButton, journal);
    fsc->panels.push_back(journal.panel);
    UiBuild::NewEventSystem();
    return Scene{canvas, fsc, journal, dialogs};
}

} // namespace StartMenu

void BuildStartMenuScene() { StartMenu::Build(); }
