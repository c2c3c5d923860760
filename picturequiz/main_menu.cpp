/*
 * Builds the quiz's menu in the start scene as node trees and hands MainMenuManager references to
 * the parts it must switch. AddToStartMenu sees to the data store and the sound manager first,
 * then makes the canvases, the buttons and three full-screen panels. The panels leave here
 * switched off, and the manager opens them. Most click handlers of the main buttons are added
 * later, by MainMenuManager::Initialize; the close buttons and the info links are wired here,
 * through eng::Ref handles tested at each click.
 */
#include "picturequiz/main_menu.h"

#include <string>

#include "engine/render/sprite_resources.h"
#include "engine/storage/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/audio.h"
#include "framework/buttons.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "picturequiz/data_manager_node.h"
#include "picturequiz/directory_popup.h"
#include "picturequiz/language_popup.h"
#include "picturequiz/menu_templates.h"
#include "shell/back_key_hides.h"
#include "shell/information.h"

namespace PictureQuizMenu {

namespace {

using eng::Node;
using eng::Vector2;

// Three in a row stay within the 886 units a 19.5:9 screen shows of the design width.
constexpr float kSmallWidth = 276;
// A row takes 3 * 276 + 2 * 14 = 856 units, which leaves 30 of the 886 free; a wider button or gap
// has to stay within that.
constexpr float kSmallGap = 14;
// Must stay below kRowGap, which counts from one row to the next: 140 - 130 leaves 10 units
// between the rows.
constexpr float kSmallHeight = 130;
// Two rows clear the banner strip (130 units) at the bottom of the screen.
constexpr float kRowGap = 140;
// Has no extension: the directory panel tries it as png and then as jpg.
constexpr const char* kDefaultPicture = "picturequiz/default";

// One button of the 3-column grid under Play. Columns and rows count from 0, and a higher row lies
// further down.
eng::ui::Button* smallButton(Node* parent, const std::string& name, const std::string& term, const std::string& fallback,
                             int column, int row, eng::Color colour) {
    // Column 1 is the middle one, so columns 0, 1 and 2 land at x = -290, 0 and 290 (276 + 14
    // apart). Row 1 lies 140 below row 0.
    const Vector2 pos{float(column - 1) * (kSmallWidth + kSmallGap), StartMenu::kFreeRowsTopY - float(row) * kRowGap};
    auto* b = UiBuild::TermButton(parent, name, term, fallback, pos, {kSmallWidth, kSmallHeight}, colour);
    // The label gets the body font size because these buttons are narrow; a button without a
    // "Label" node keeps what it has.
    if (Node* label = b->node().find("Label")) label->getComponent<eng::ui::Text>()->setFontSize(Theme::kFontBody);
    return b;
}

// The common base of the info, directory and language panels: a stretched node with one image as
// its backdrop.
Node* fullScreen(Node* parent, const std::string& name, eng::Color colour) {
    Node* n = Node::createUI(name, parent);
    UiBuild::Stretch(n);
    UiBuild::AddImage(n, colour); // holds every tap while the panel is open
    return n;
}

// The heading of all three panels. Overflow lets a long translation run past the 960 units in one
// line instead of wrapping into the content below.
eng::ui::Text* title(Node* parent, const std::string& term, const std::string& fallback, float y) {
    auto* t = UiBuild::TermLabel(parent, "Title", term, fallback, {0, y}, {960, 140}, Theme::kFontTitle,
                                 Theme::kTextOnColour);
    t->setFontStyle(eng::ui::FontStyle::Bold);
    t->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
    return t;
}

// A vertical scroll view filling `parent`; returns its content.
Node* scrollContent(Node* parent, const std::string& contentName) {
    Node* scroll = Node::createUI("Scroll", parent);
    UiBuild::Stretch(scroll);
    return UiBuild::VerticalScroll(scroll, contentName)->content();
}

// Builds the info panel with its text, three links and a close button. The links call
// InfoScreenController, which sits on the panel itself, and closing just switches the panel off,
// so the same nodes serve every opening.
Node* buildInfoPanel(Node* canvas) {
    Node* panel = fullScreen(canvas, "InfoPanel", Theme::kBackground);
    panel->addComponent<BackKeyHides>();
    auto* screen = panel->addComponent<InfoScreenController>();
    title(panel, "info_title", "Information", 760);
    Node* card = UiBuild::Panel(panel, "Card", {0, 60}, {940, 1180}, Theme::kPanel);
    card->getComponent<eng::ui::Image>()->raycastTarget = false;
    auto* text = UiBuild::TermLabel(card, "Text", "picture_quiz_info_text",
                                    "Guess the animal in each picture and spell its name with the letter tiles.",
                                    {0, 260}, {840, 600}, Theme::kFontBody, Theme::kText);
    text->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);

    // The click handlers run long after this function has returned, so they copy this handle and
    // test it instead of keeping the bare pointer.
    eng::Ref<InfoScreenController> ref(screen);
    const Vector2 size{Theme::kButtonWidth + 220, Theme::kButtonHeight};
    // The helper captures locals by reference, which is fine because it runs only during the
    // build. The handler inside it must capture by value: card, size and the arguments are gone
    // when the player taps.
    auto link = [&](const char* name, const char* term, const char* fallback, float y, void (InfoScreenController::*op)()) {
        auto* b = UiBuild::TermButton(card, name, term, fallback, {0, y}, size, Theme::kSecondary);
        // The click sounds first and does not depend on the screen; the operation is skipped when
        // the handle gives null.
        b->onClick.add([ref, op] {
            PlayButtonClick();
            if (InfoScreenController* s = ref.get()) (s->*op)();
        });
    };
    link("PrivacyButton", "privacy_policy_title", "Privacy Policy", -120, &InfoScreenController::OpenPrivacyPolicy);
    link("TermsButton", "terms_link", "Read the Terms of Use", -300, &InfoScreenController::OpenTermsOfUse);
    link("ResetButton", "settings_reset", "Reset progress", -480, &InfoScreenController::OpenClearAllPreffs);

    auto* close = UiBuild::TermButton(panel, "CloseButton", "button_close", "Close", {0, -750},
                                      {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kPrimary);
    // Same pattern as the links: a copied handle, tested at the tap.
    eng::Ref<Node> panelRef(panel);
    close->onClick.add([panelRef] {
        PlayButtonClick();
        if (Node* p = panelRef.get()) p->setActive(false);
    });
    panel->setActive(false);
    return panel;
}

// The two parts of the directory panel that AddToStartMenu passes on to the manager: what to show
// and hide, and the button that leads back.
struct DirectoryPanel {
    Node* panel = nullptr;
    eng::ui::Button* back = nullptr;
};

// Builds the list of picture sets on the canvas it is given. DirectoryPopup sits on the scroll
// content, next to the layout group that arranges its tiles, and gets its templates and references
// before the panel is switched off.
DirectoryPanel buildDirectoryPanel(Node* canvas) {
    DirectoryPanel out;
    Node* panel = fullScreen(canvas, "DirectoryPanel", Theme::kBackground);
    out.panel = panel;
    title(panel, "picture_sets_title", "Picture sets", 790);
    Node* frame = UiBuild::Panel(panel, "Frame", {0, 40}, {980, 1360}, eng::Color{1, 1, 1, 0.08f});
    // The frame is decoration: with this off it takes no taps itself, and the full-screen image
    // behind it still holds them.
    frame->getComponent<eng::ui::Image>()->raycastTarget = false;
    Node* content = scrollContent(frame, "Directories");
    auto* layout = content->addComponent<eng::ui::VerticalLayoutGroup>();
    layout->spacing = DirectoryPopup::kTileSpacing;
    // The first tile gets the same gap above it as there is between two tiles.
    layout->padding.top = DirectoryPopup::kTileSpacing;
    layout->childAlignment = eng::ui::Alignment::UpperCenter;
    // With control and expansion off in both directions, the group only positions the tiles, and
    // they keep the size set by their template.
    layout->controlChildWidth = false;
    layout->controlChildHeight = false;
    layout->forceExpandWidth = false;
    layout->forceExpandHeight = false;

    auto* list = content->addComponent<DirectoryPopup>();
    // This is the sets canvas, not the menu's, so the scale change on tall screens leaves the
    // menu's buttons alone.
    list->mainTransform = canvas;
    list->directoryButtonTemplate = PictureQuizTemplates::DirectoryTile();
    list->galleryTemplate = PictureQuizTemplates::GalleryPanel();
    // Both extensions are tested before loading. With neither file present the list's
    // defaultPicture stays unset and a warning is logged, and the menu is still built.
    if (eng::Resources::resolve(kDefaultPicture, "png") || eng::Resources::resolve(kDefaultPicture, "jpg"))
        list->defaultPicture = eng::SpriteResources::loadSprite(kDefaultPicture);
    else
        eng::log::warning(std::string("[PictureQuizMenu] no default picture ") + kDefaultPicture);

    // Its click gets no handler here; the manager adds BackHandler in Initialize.
    out.back = UiBuild::TermButton(panel, "BackButton", "button_back", "Back", {0, -730},
                                   {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kPrimary);
    // The list gets the button's node and the caller the button itself, so both refer to the same
    // object.
    list->back = &out.back->node();
    // Created (and filled) when the player first opens it.
    panel->setActive(false);
    return out;
}

// Builds the language list: a card with a scrolling two-column grid. LanguagePopup sits on the
// outer panel and gets the grid's node as its field, so the panel and not the content is what the
// manager switches on.
Node* buildLanguagePanel(Node* canvas) {
    Node* panel = fullScreen(canvas, "LanguagePanel", Theme::kDim);
    Node* card = UiBuild::Panel(panel, "Card", {0, 0}, {960, 1640}, Theme::kBackgroundLight);
    title(card, "select_language_title", "Language", 720);
    Node* area = Node::createUI("Area", card);
    UiBuild::Place(area, {0, 20}, {860, 1200});
    Node* field = scrollContent(area, "Languages");
    auto* grid = field->addComponent<eng::ui::GridLayoutGroup>();
    // Two columns take 2 * 400 + 40 = 840 units, which fits the 860 of the area around them.
    grid->cellSize = {400, 120};
    grid->spacing = {40, 30};
    grid->constraint = eng::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = eng::ui::Alignment::UpperCenter;
    // The content's height follows the rows, so the scroll range matches the list: five languages
    // make three rows, 3 * 120 + 2 * 30 = 420 units.
    auto* fitter = field->addComponent<eng::ui::ContentSizeFitter>();
    fitter->verticalFit = eng::ui::ContentSizeFitter::Fit::PreferredSize;

    auto* popup = panel->addComponent<LanguagePopup>();
    popup->field = field;
    popup->languageTemplate = PictureQuizTemplates::LanguageButton();
    auto* close = UiBuild::TermButton(card, "CloseButton", "button_close", "Close", {0, -700},
                                      {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kPrimary);
    eng::Ref<LanguagePopup> ref(popup);
    // Closing goes through the popup's own Hide, unlike the info panel, which is switched off
    // directly.
    close->onClick.add([ref] {
        PlayButtonClick();
        if (LanguagePopup* p = ref.get()) p->Hide();
    });
    panel->setActive(false);
    return panel;
}

} // namespace

// The data store comes first, because the manager reads its languages when it starts. When the
// scene has a controller, the three panels also join its panel list; a new panel that the manager
// opens belongs in that loop too.
MainMenuManager* AddToStartMenu(StartMenu::Scene& scene) {
    DataManagerNode::Ensure();
    Node* soundRoot = Node::create("MusicManager");
    // The scene music plays the tracks; this manager only plays the quiz's named sounds.
    BuildMusicManager(*soundRoot, "");

    Node* canvas = UiBuild::NewCanvas(kCanvasName, StartMenu::kAddedMenuSortingOrder);
    // The manager sits on a node outside the canvas, so hiding the buttons or a panel does not
    // switch off its update, which the back key needs.
    Node* root = Node::create("MainMenuManager");
    auto* menu = root->addComponent<MainMenuManager>();
    menu->mainTransform = canvas;

    // One parent for all the buttons, so that Play and Back can hide and show them with a single
    // switch.
    Node* buttons = Node::createUI("Buttons", canvas);
    UiBuild::Stretch(buttons);
    menu->buttons = buttons;
    menu->play = UiBuild::TermButton(buttons, "PlayButton", "button_play", "Play", {0, StartMenu::kPictureQuizPlayY},
                                     {Theme::kButtonWidth + 200, Theme::kButtonHeight + 20}, Theme::kPositive);
    if (Node* label = menu->play->node().find("Label"))
        label->getComponent<eng::ui::Text>()->setFontSize(Theme::kFontButton + 10);
    menu->info = smallButton(buttons, "InfoButton", "button_info", "Info", 0, 0, Theme::kSecondary);
    menu->language = smallButton(buttons, "LanguageButton", "select_language_title", "Language", 1, 0, Theme::kSecondary);
    // Shown by the menu when the quiz has more than one language.
    menu->language->node().setActive(false);
    menu->gdpr = smallButton(buttons, "ConsentButton", "button_consent", "Privacy", 2, 0, Theme::kSecondary);
    // The consent popup behind it is added from above (the app does it).
    menu->gdpr->onClick.add([] { PlayButtonClick(); });
    // Second row: these two show their state by the image's alpha, which Initialize sets to match
    // the saved switches once the sound manager exists.
    menu->music = smallButton(buttons, "MusicButton", "music_title", "Music", 0, 1, Theme::kSecondary);
    menu->sounds = smallButton(buttons, "SoundButton", "sound_title", "Sound", 1, 1, Theme::kSecondary);
    menu->exit = smallButton(buttons, "ExitButton", "button_exit", "Exit", 2, 1, Theme::kNegative);

    menu->gameinfo = buildInfoPanel(canvas);
    // The set list makes room on very tall screens by changing its canvas's scale, so it has a
    // canvas of its own (above the menu's) and the buttons keep their place beside the start
    // menu's.
    DirectoryPanel dirs = buildDirectoryPanel(UiBuild::NewCanvas(kSetsCanvasName, StartMenu::kAddedMenuSortingOrder + 1));
    menu->directorys = dirs.panel;
    menu->back = dirs.back;
    menu->languagePopup = buildLanguagePanel(canvas);
    // Not handed to the store: its first-start list would cover the start menu that every mode
    // shares, where the terms dialog has just asked for the language. The quiz starts in its
    // first language and its language button opens the list.

    if (FirstSceneController* fsc = scene.controller)
        for (Node* panel : {menu->gameinfo.get(), menu->directorys.get(), menu->languagePopup.get()})
            fsc->panels.push_back(panel);
    // The caller gets the menu before Initialize has run, so most buttons have no handler yet.
    return menu;
}

} // namespace PictureQuizMenu
