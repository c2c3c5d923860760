/*
 * Builds the whole picture level in code: managers, tables, canvas, panels, start menu and back
 * key. Build makes the managers first, because the build functions store the nodes they create in
 * fields of UIManager, LevelManager and Game_Controller. The hint, win, pause and coin overlays
 * are laid out complete but inactive. Clicks on the hint and next buttons look up the live manager
 * when they happen, so those callbacks hold no pointer to it.
 */
#include "emojiquiz/picture_level_scene.h"

#include <algorithm>
#include <string>

#include "answers/answer_base.h"
#include "emojiquiz/emoji_menu_build.h"
#include "emojiquiz/emoji_tables.h"
#include "emojiquiz/game_controller.h"
#include "emojiquiz/level_back_key.h"
#include "emojiquiz/not_enough_coins_popup.h"
#include "emojiquiz/word_database.h"
#include "engine/anim/clip.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/curve.h"
#include "engine/anim/properties.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/back_key_road.h"
#include "framework/base_controller.h"
#include "framework/dialog_templates.h"
#include "framework/interface_terms.h"
#include "framework/popup_controller.h"
#include "framework/scene_ids.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "letterboard/board_templates.h"
#include "letterboard/win_popup.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/data_manager_node.h"
#include "picturequiz/level_manager.h"
#include "picturequiz/menu_popup.h"
#include "picturequiz/reveal_modes_build.h"
#include "picturequiz/ui_manager.h"
#include "shell/game_state.h"

using eng::Node;
using eng::Vector2;

namespace PictureLevelScene {

namespace {

eng::Color withAlpha(eng::Color c, float a) {
    c.a = a;
    return c;
}

// ---- the short clips the screen plays when coins are short ----

eng::ClipPtr shakeClip() {
    // The static local is built on the first call, so the hint buttons share one clip. The swing
    // fades from 8 to -8, 6 and -4 and ends at 0, which leaves the button upright.
    static eng::ClipPtr clip = [] {
        eng::AnimationClip c("Hint_Button_Shake", 0.4f);
        c.curve("", eng::anim::kTransform, "rotation.z",
                eng::Curve::smooth({{0, 0}, {0.08f, 8}, {0.16f, -8}, {0.24f, 6}, {0.32f, -4}, {0.4f, 0}}));
        return eng::makeClip(std::move(c));
    }();
    return clip;
}

// Makes a new clip on each call, as the name is a parameter. The curve starts and ends at 1, so
// the node returns to its normal size after playing, provided that size was 1.
eng::ClipPtr pulseClip(const char* name) {
    eng::AnimationClip c(name, 0.5f);
    const eng::Curve pulse = eng::Curve::smooth({{0, 1}, {0.15f, 1.3f}, {0.3f, 0.95f}, {0.5f, 1}});
    c.curve("", eng::anim::kTransform, "scale.x", pulse);
    c.curve("", eng::anim::kTransform, "scale.y", pulse);
    return eng::makeClip(std::move(c));
}

// The alpha begins and ends at 0, matching the transparent colour buildTopBar gives the ring, so
// the ring is invisible before and after the flash. The scale is back at 1 by 0.6 s, while the
// alpha holds until 0.8 s.
eng::ClipPtr arrowClip() {
    static eng::ClipPtr clip = [] {
        eng::AnimationClip c("arrow_right", 1.0f);
        c.curve("", "Graphic", "color.a", eng::Curve::smooth({{0, 0}, {0.15f, 1}, {0.8f, 1}, {1.0f, 0}}));
        c.curve("", eng::anim::kTransform, "scale.x", eng::Curve::smooth({{0, 1}, {0.3f, 1.25f}, {0.6f, 1}, {1, 1}}));
        c.curve("", eng::anim::kTransform, "scale.y", eng::Curve::smooth({{0, 1}, {0.3f, 1.25f}, {0.6f, 1}, {1, 1}}));
        return eng::makeClip(std::move(c));
    }();
    return clip;
}

void addClip(Node* n, const eng::ClipPtr& clip) {
    auto* player = n->getComponent<eng::ClipPlayer>();
    // A node can take several clips, so an existing player is reused with its settings. A new one
    // has playOnEnable cleared; otherwise the effect could run whenever the node is switched on
    // rather than when it is asked for.
    if (!player) {
        player = n->addComponent<eng::ClipPlayer>();
        player->playOnEnable = false;
    }
    player->addClip(clip);
}

// ---- pieces ----

Node* coinPicture(Node* parent, const std::string& name, Vector2 pos, float size) {
    Node* coin = UiBuild::Panel(parent, name, pos, {size, size}, Theme::kCoin);
    // The coin is decoration, so it is kept out of pointer hits.
    coin->getComponent<eng::ui::Image>()->raycastTarget = false;
    return coin;
}

// The pause button, the level number and the balance.
void buildTopBar(Node* canvas, UIManager* ui) {
    Node* bar = Node::createUI("TopBar", canvas);
    UiBuild::Pin(bar, {0.5f, 1}, {0, -20}, {1040, 150});

    auto* menu = UiBuild::Button(bar, "MenuButton", "II", {-430, 0}, {150, 120}, Theme::kSecondary);
    ui->menuButton = menu;

    Node* level = UiBuild::Panel(bar, "LevelPanel", {0, 0}, {360, 130}, withAlpha(Theme::kPanel, 0.95f));
    UiBuild::TermLabel(level, "LevelTitle", "level_title", "Level", {0, 30}, {340, 56}, Theme::kFontSmall, Theme::kText);
    auto* number = UiBuild::Label(level, "TaskLevel", "", {0, -25}, {340, 70}, Theme::kFontHeading, Theme::kText);
    number->setFontStyle(eng::ui::FontStyle::Bold);
    ui->taskLevel = number;

    Node* coins = UiBuild::Panel(bar, "CoinsPanel", {370, 0}, {280, 110}, withAlpha(Theme::kText, 0.35f));
    coinPicture(coins, "Coin", {-90, 0}, 70);
    auto* money = UiBuild::Label(coins, "money_text", "0", {40, 0}, {180, 90}, Theme::kFontHeading,
                                 Theme::kTextOnColour);
    money->setFontStyle(eng::ui::FontStyle::Bold);
    money->node().setTag("coinText");
    // The clip goes on the label's own node, and that same node is what the screen receives as
    // money_text, so whoever holds the field can reach the player directly.
    addClip(&money->node(), pulseClip("CoinsDrag"));
    ui->money_text = &money->node();

    // A bright ring that flashes round the balance when a hint cannot be paid.
    Node* arrow = UiBuild::Panel(bar, "Arrow", {370, 0}, {300, 130}, withAlpha(Theme::kPrimary, 0));
    arrow->getComponent<eng::ui::Image>()->raycastTarget = false;
    // Taking the coin panel's sibling index puts the ring just before it, so the ring is drawn
    // behind the panel and does not cover the number. At 300 x 130 against 280 x 110 it shows as a
    // rim 10 wide on each side.
    arrow->setSiblingIndex(coins->siblingIndex());
    addClip(arrow, arrowClip());
    ui->Arrow = arrow;
}

// The two emoji pictures on a card; the card is the level's picture (taskImage).
void buildPictures(Node* canvas, UIManager* ui, Game_Controller* gc) {
    Node* card = UiBuild::Panel(canvas, "taskImage", {0, 470}, {980, 560}, Theme::kPanel);
    card->getComponent<eng::ui::Image>()->raycastTarget = false;
    ui->taskImage = card;
    const char* names[] = {"e1", "e2"};
    for (int i = 0; i < 2; ++i) {
        Node* n = Node::createUI(names[i], card);
        // With centres at -235 and 235 and a width of 420, the pictures end at -25 and begin at
        // 25, which leaves a gap of 50 in the middle for the plus sign.
        UiBuild::Place(n, {i == 0 ? -235.f : 235.f, 0}, {420, 420});
        auto* image = n->addComponent<eng::ui::Image>();
        // The box is square, so a picture of another shape would be stretched without this.
        image->setPreserveAspect(true);
        image->raycastTarget = false;
        (i == 0 ? gc->e1 : gc->e2) = image;
    }
    auto* plus = UiBuild::Label(card, "Plus", "+", {0, 0}, {80, 120}, Theme::kFontTitle, Theme::kText);
    plus->setFontStyle(eng::ui::FontStyle::Bold);
    AddDormantRevealModes(*card);
}

// The answer fields above the letter tiles.
void buildBoard(Node* canvas, UIManager* ui) {
    Node* fields = Node::createUI("lettersFields", canvas);
    UiBuild::Place(fields, {0, 50}, {1040, 160});
    auto* fieldGrid = fields->addComponent<eng::ui::GridLayoutGroup>();
    fieldGrid->cellSize = {100, 100};
    fieldGrid->spacing = {6, 8};
    fieldGrid->constraint = eng::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    // Columns are fixed, so the fields fill a row of 15 before a new one starts: a word of 18
    // characters takes 15 fields and then 3.
    fieldGrid->constraintCount = 15;
    fieldGrid->childAlignment = eng::ui::Alignment::UpperCenter;

    Node* board = Node::createUI("lettersBoard", canvas);
    UiBuild::Place(board, {0, -230}, {1060, 440});
    // The component marks this node as the letter board; the grid below only lays out its
    // children.
    board->addComponent<LettersBoard>();
    auto* letterGrid = board->addComponent<eng::ui::GridLayoutGroup>();
    letterGrid->cellSize = {82, 87};
    letterGrid->spacing = {8, 8};
    letterGrid->constraint = eng::ui::GridLayoutGroup::Constraint::FixedRowCount;
    // Here the rows are fixed and the columns follow from the tile count: 16 tiles in two rows
    // make 8 columns, 8 x 82 + 7 x 8 = 712 wide, within the 1060 of the node.
    letterGrid->constraintCount = 2;
    letterGrid->childAlignment = eng::ui::Alignment::MiddleCenter;

    ui->lettersFields = fields;
    ui->lettersBoard = board;
    // Despite their names, these two fields hold the live grids of the nodes above, not templates.
    // The prototypes for tiles and slots are the two set below.
    ui->Template_LetterField = fieldGrid;
    ui->Template_Letter = letterGrid;
    ui->letterTemplate = LetterBoardTemplates::Tile();
    ui->letterFieldTemplate = LetterBoardTemplates::Slot();
}

// Only places the buttons and hands them to the screen; no click handler is attached here, unlike
// the hint buttons, which get theirs when they are made.
void buildButtonRow(Node* canvas, UIManager* ui) {
    Node* clear = Node::createUI("ClearButtons", canvas);
    UiBuild::Place(clear, {-300, -700}, {380, 150});
    ui->letterDeleteButton = UiBuild::Button(clear, "DeleteButton", "<", {-95, 0}, {170, 140}, Theme::kNegative);
    ui->letterClearButton = UiBuild::Button(clear, "ClearButton", "\u00d7", {95, 0}, {170, 140}, Theme::kNegative);
    ui->hintsButton = UiBuild::TermButton(canvas, "HintsButton", "hints_title", "Hints", {250, -700}, {480, 140},
                                          Theme::kPrimary);
}

// A hint button: caption, and its price under a coin at "Image/cost".
Node* hintButton(Node* panel, const std::string& name, const char* term, const char* fallback, float y,
                 eng::Color colour, int hint, Vector2 size) {
    auto* b = UiBuild::TermButton(panel, name, term, fallback, {0, y}, size, colour);
    // Moves the caption left and narrows it to make room for the price. For a width of 760 the
    // caption box is 480 wide around -70, the coin sits at 190 and the price at 280, inside the
    // button's right edge at 380.
    if (Node* label = b->node().find("Label")) UiBuild::Place(label, {-70, 0}, {size.x - 280, size.y - 20});
    // The node names form the path "Image/cost" by which the price is found below the button, so
    // renaming either one breaks that path.
    Node* coin = coinPicture(&b->node(), "Image", {size.x / 2 - 190, 0}, 56);
    auto* cost = UiBuild::Label(coin, "cost", "0", {90, 0}, {130, 70}, Theme::kFontBody, Theme::kTextOnColour);
    cost->setFontStyle(eng::ui::FontStyle::Bold);
    addClip(&b->node(), shakeClip());
    // Captures the hint number alone and looks the screen up at the click, so a click does nothing
    // when no UIManager lives.
    b->onClick.add([hint] {
        if (UIManager* ui = UIManager::instance.get()) ui->UseHint(hint);
    });
    return &b->node();
}

// The hint panel with its phone and tablet variants (the screen shows one by band).
void buildHints(Node* canvas, UIManager* ui, LevelManager* lm) {
    Node* popup = Node::createUI("hintsPopup", canvas);
    UiBuild::Stretch(popup);
    // The dimming image covers the whole canvas, since its node is stretched, while the card on
    // top holds the content.
    UiBuild::AddImage(popup, Theme::kDim);
    Node* card = UiBuild::Panel(popup, "Card", {0, -100}, {Theme::kDialogWidth, 900}, Theme::kPanel);
    UiBuild::TermLabel(card, "Title", "hints_title", "Hints", {0, 370}, {820, 100}, Theme::kFontHeading, Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    // One row per device variant. The pointers to members let a single loop fill both sets of
    // fields in both managers. Fields of the same manager share one type, so two swapped entries
    // would still compile and only show up as the wrong button reacting; keep each row in the
    // order declared here.
    struct Variant {
        const char* name;
        Vector2 size;
        eng::Ref<Node> UIManager::*reveal, UIManager::*bomb, UIManager::*solve;
        eng::Ref<Node> LevelManager::*lmReveal, LevelManager::*lmBomb, LevelManager::*lmSolve;
        eng::Ref<Node> UIManager::*panel;
    };
    const Variant variants[] = {
        {"Hint_iPhone", {760, 150}, &UIManager::revealIphone, &UIManager::bombIphone, &UIManager::solveIphone,
         &LevelManager::revealButton, &LevelManager::bombButton, &LevelManager::solveButton, &UIManager::Hint_iPhone},
        {"Hint_iPad", {700, 130}, &UIManager::revealIpad, &UIManager::bombIpad, &UIManager::solveIpad,
         &LevelManager::revealButton_ipad, &LevelManager::bombButton_ipad, &LevelManager::solveButton_ipad,
         &UIManager::Hint_iPad},
    };
    for (const Variant& v : variants) {
        Node* panel = Node::createUI(v.name, card);
        // Both variants take the same place on the card, so no more than one should be active at a
        // time.
        UiBuild::Place(panel, {0, 20}, {Theme::kDialogWidth, 640});
        Node* reveal = hintButton(panel, "RevealButton", "hint_reveal", "Reveal", 200, Theme::kSecondary,
                                  LevelManager::kReveal, v.size);
        Node* bomb = hintButton(panel, "BombButton", "hint_bomb", "Bomb", 10, Theme::kNegative, LevelManager::kRemove,
                                v.size);
        Node* solve = hintButton(panel, "SolveButton", "hint_solve", "Solve", -180, Theme::kPositive,
                                 LevelManager::kSolve, v.size);
        // The same three nodes go to both managers, so the screen and the level manager refer to
        // one set of buttons per variant.
        ui->*(v.reveal) = reveal;
        ui->*(v.bomb) = bomb;
        ui->*(v.solve) = solve;
        lm->*(v.lmReveal) = reveal;
        lm->*(v.lmBomb) = bomb;
        lm->*(v.lmSolve) = solve;
        ui->*(v.panel) = panel;
        // Each variant starts hidden. Opening the popup alone therefore shows just the title and
        // the close button until one of them is activated.
        panel->setActive(false);
    }
    // The callback keeps this reference rather than the raw pointer and checks it at the click, so
    // closing does nothing once the popup is gone.
    eng::Ref<Node> self(popup);
    UiBuild::TermButton(card, "CloseButton", "button_close", "Close", {0, -355},
                        {Theme::kButtonWidth, Theme::kButtonHeight - 20}, Theme::kPrimary)
        ->onClick.add([self] {
            if (Node* p = self.get()) p->setActive(false);
        });
    popup->setActive(false);
    ui->hintsPopup = popup;
}

// The win panel: the answer, the reward and a congratulation; next leaves the level.
void buildWinPanel(Node* canvas, UIManager* ui) {
    Node* root = Node::createUI("winPopup", canvas);
    UiBuild::Stretch(root);
    UiBuild::AddImage(root, Theme::kDim);
    Node* card = UiBuild::Panel(root, "Card", {0, 0}, {Theme::kDialogWidth, 980}, Theme::kPanel);
    // WinPopup sits on the root, whereas its mainTransform is the card, so the two can be handled
    // separately and the dimming layer need not move with the card.
    auto* win = root->addComponent<WinPopup>();
    win->mainTransform = card;
    UiBuild::TermLabel(card, "Title", "level_complete_title", "Level complete", {0, 390}, {840, 110},
                       Theme::kFontTitle, Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    Node* congrats = Node::createUI("Congrats", card);
    UiBuild::Place(congrats, {0, 270}, {840, 90});
    // The congratulation, the answer and the reward amount are created with empty text; the layout
    // alone is fixed here.
    UiBuild::AddText(congrats, "", Theme::kFontBody, Theme::kText);
    win->congratsText = congrats;
    Node* answerBox = UiBuild::Panel(card, "AnswerBox", {0, 110}, {780, 150}, Theme::kBackgroundLight);
    auto* answer = UiBuild::Label(answerBox, "Answer", "", {0, 0}, {740, 130}, Theme::kFontTitle, Theme::kTextOnColour);
    answer->setFontStyle(eng::ui::FontStyle::Bold);
    win->answer = answer;
    Node* reward = Node::createUI("Reward", card);
    UiBuild::Place(reward, {0, -70}, {400, 120});
    win->image = coinPicture(reward, "Coin", {-90, 0}, 72)->getComponent<eng::ui::Image>();
    auto* cost = UiBuild::Label(reward, "Cost", "", {60, 0}, {220, 110}, Theme::kFontTitle, Theme::kText);
    cost->setFontStyle(eng::ui::FontStyle::Bold);
    win->cost = cost;
    auto* next = UiBuild::TermButton(card, "NextButton", "button_next", "Next", {0, -330},
                                     {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kPositive);
    // Goes through OnComplete just as LevelBackKey does while this panel shows, so both ways out
    // save and unlock alike. OnComplete ignores a second call, which covers a double tap or a tap
    // together with the key.
    next->onClick.add([] {
        if (Game_Controller* gc = Game_Controller::instance.get()) gc->OnComplete();
    });
    win->continueButton = next;
    root->setActive(false);
    ui->winPopup = root;
}

// The pause panel, laid out; its buttons other than back-to-game are wired by the menu that
// owns it.
void buildPausePanel(Node* canvas, UIManager* ui) {
    Node* root = Node::createUI("menuPopup", canvas);
    UiBuild::Stretch(root);
    UiBuild::AddImage(root, Theme::kDim);
    Node* card = UiBuild::Panel(root, "Card", {0, 0}, {Theme::kDialogWidth, 1010}, Theme::kPanel);
    UiBuild::TermLabel(card, "Title", "pause_title", "Pause", {0, 380}, {820, 110}, Theme::kFontTitle, Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    UiBuild::TermButton(card, "sound", "sound_title", "Sound", {-200, 210}, {360, 140}, Theme::kSecondary);
    UiBuild::TermButton(card, "music", "music_title", "Music", {200, 210}, {360, 140}, Theme::kSecondary);
    eng::Ref<Node> self(root);
    UiBuild::TermButton(card, "backToGame", "button_continue", "Continue", {0, 0},
                        {Theme::kButtonWidth + 120, Theme::kButtonHeight}, Theme::kPositive)
        ->onClick.add([self] {
            if (Node* p = self.get()) p->setActive(false);
        });
    UiBuild::TermButton(card, "backToMainMenu", "button_back", "Back", {0, -190},
                        {Theme::kButtonWidth + 120, Theme::kButtonHeight}, Theme::kPrimary);
    UiBuild::TermButton(card, "exit", "button_exit", "Exit", {0, -380},
                        {Theme::kButtonWidth + 120, Theme::kButtonHeight}, Theme::kNegative);
    // Attach receives only the root, so it is called once the card and its buttons exist below it.
    MenuPopup::Attach(*root);
    root->setActive(false);
    ui->menuPopup = root;
}

Node* buildNotEnoughCoins(Node* canvas) {
    Node* popups = Node::createUI("Popups", canvas);
    UiBuild::Stretch(popups);
    // The controller sits on the parent node, which stays active, while the popup below it is
    // switched off at the end.
    auto* pc = popups->addComponent<PopupController>();
    Node* root = Node::createUI("NotEnoughCoinsPopup", popups);
    UiBuild::Stretch(root);
    UiBuild::AddImage(root, Theme::kDim);
    auto* popup = root->addComponent<PictureNotEnoughCoinsPopup>();
    // The two buttons are bound through this reference instead of the raw pointer.
    eng::Ref<PictureNotEnoughCoinsPopup> ref(popup);
    Node* card = UiBuild::Panel(root, "Card", {0, 0}, {Theme::kDialogWidth, 640}, Theme::kPanel);
    UiBuild::TermLabel(card, "Title", "not_enough_coins_title", "Not enough coins", {0, 220}, {820, 100},
                       Theme::kFontHeading, Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    UiBuild::TermLabel(card, "Message", "not_enough_coins_message", "You need more coins for this hint.", {0, 70},
                       {800, 170}, Theme::kFontBody, Theme::kText)
        ->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    UiBuild::TermButton(card, "VideoButton", "shop_free_coins", "Free coins", {0, -100},
                        {Theme::kButtonWidth, Theme::kButtonHeight - 20}, Theme::kPositive)
        ->onClick.add(eng::bind(ref, &PictureNotEnoughCoinsPopup::OnVideoClicked));
    UiBuild::TermButton(card, "OkButton", "button_ok", "OK", {0, -250}, {Theme::kButtonWidth, Theme::kButtonHeight - 20},
                        Theme::kPrimary)
        ->onClick.add(eng::bind(ref, &PictureNotEnoughCoinsPopup::OnOkClicked));
    // Registers the popup under its id, so code that opens it needs the id and not the node. The
    // id must be the same constant on both sides.
    pc->popupInfos.push_back({PictureNotEnoughCoinsPopup::kId, eng::Ref<Popup>(popup)});
    root->setActive(false);
    return popups;
}

// Scene 1: the chosen world and level follow the current directory's saved level.
std::string enterDirectory() {
    DataManager* store = DataManager::Instance.get();
    // An empty result means the level was not opened from a directory, and OnComplete then saves
    // no directory state.
    if (!store || store->currentDir.empty()) return {};
    const std::string dir = store->currentDir;
    const int saved = store->saveInstance().GetDirectoryState(dir).currentLevel;
    // A directory whose last level was left solved holds 201, since OnComplete stores the level
    // plus one. It lands here: the chosen world and level stay as they are, but the directory is
    // still returned, so its saved level can be updated later.
    if (saved < 1 || saved > Game_Controller::kRows) {
        eng::log::warning("[PictureLevel] directory \"" + dir + "\" is at level " + std::to_string(saved) +
                          ", which no level has; the chosen level stays");
        return dir;
    }
    // Subtracting one first keeps the last level in its own world: 40 gives world 1, level 40,
    // while 41 gives world 2, level 1, and 200 gives world 5, level 40.
    GameState::chosenWorld = (saved - 1) / Game_Controller::kLevelsPerWorld + 1;
    GameState::chosenLevel = (saved - 1) % Game_Controller::kLevelsPerWorld + 1;
    return dir;
}

} // namespace

void Build(int buildIndex) {
    InterfaceTerms::EnsureLoaded();
    // For any other build index the directory stays empty and the chosen world and level are left
    // untouched. This must come before the controller's Start, which reads them.
    const std::string directory = buildIndex == SceneIds::kPictureLevel ? enterDirectory() : std::string();
    DataManagerNode::Ensure();

    // The controller, the screen and the manager start and update in that order by their
    // priorities alone: they are made the other way round.
    auto* lm = Node::create("LevelManager")->addComponent<LevelManager>();
    auto* ui = Node::create("UIManager")->addComponent<UIManager>();
    ui->boardScale = kBoardScale;
    auto* gc = AddStandardSceneObjects<Game_Controller>(SceneIds::kPictureLevelName, Music::Type::MainMusic);
    gc->directory = directory;
    EmojiTables tables = LoadEmojiTables();
    // The controller needs both tables before its Start, because SetImageAndWord looks the
    // pictures up there; an empty table would leave the images disabled.
    gc->level_emoji_1_4 = std::move(tables.first);
    gc->level_emoji_2_3 = std::move(tables.second);
    DialogTemplates::CreateDialogLayer();

    // Game_Controller finds this node and the next by name in Start, so both must be created with
    // these constants. Without the answer table the level is refused and the world map loads.
    Node::create(AnswerBase::kNodeName)->addComponent<AnswerBase>();
    auto* words = Node::create(Word_Database::kNodeName)->addComponent<Word_Database>();
    // One quiz per level of the tables. The language names are the ones the emoji menu offers:
    // every language the picture quiz ships, and no more than its list can show above its box.
    if (!gc->level_emoji_1_4.empty()) words->words_List = gc->level_emoji_1_4;
    // The order matters: Menu takes the first name as the default language and lists the buttons
    // in this order. The names must be set before the menu is built, since Menu reads them when it
    // is created.
    words->languagesName = EmojiMenu::LanguageNames();


    Node* canvas = UiBuild::NewCanvas("PictureLevelCanvas");
    // Later siblings are drawn over earlier ones, so the background is made first and the hint,
    // win, pause and coin overlays last. A new piece of the screen belongs before buildHints, or
    // it would cover them.
    Node* bg = Node::createUI("Background", canvas);
    UiBuild::Stretch(bg);
    UiBuild::AddImage(bg, Theme::kBackground)->raycastTarget = false;
    buildTopBar(canvas, ui);
    buildPictures(canvas, ui, gc);
    buildBoard(canvas, ui);
    buildButtonRow(canvas, ui);
    buildHints(canvas, ui, lm);
    buildWinPanel(canvas, ui);
    buildPausePanel(canvas, ui);
    buildNotEnoughCoins(canvas);

    Node* menuRoot = Node::create("EmojiMenu");
    // The menu brings the camera, and keeps the board hidden until play.
    BuildEmojiMenu(*menuRoot, canvas);

    Node* backKey = Node::create("BackKey");
    auto* road = backKey->addComponent<BackKeyRoad>();
    // These fields are filled by buildHints and buildPausePanel, so the road is set up after them.
    // The win panel is not among the cards because LevelBackKey deals with it before it calls
    // Step.
    road->cards = {ui->hintsPopup, ui->menuPopup};
    road->backScene = SceneIds::kLevelSelection;
    road->setEnabled(false);  // driven by LevelBackKey
    auto* key = backKey->addComponent<LevelBackKey>();
    key->road = road;
    key->winPanel = ui->winPopup;
    UiBuild::NewEventSystem();
}

} // namespace PictureLevelScene
