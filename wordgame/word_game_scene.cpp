#include "wordgame/word_game_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "answers/answer_base.h"
#include "answers/language_controller.h"
#include "engine/core/input.h"
#include "engine/platform/localisation.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/back_key_road.h"
#include "framework/base_controller.h"
#include "framework/buttons.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/interface_terms.h"
#include "framework/scene_ids.h"
#include "framework/scene_loader.h"
#include "framework/screen_controller.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "framework/virtual_camera.h"
#include "letterboard/board_templates.h"
#include "letterboard/letter_board.h"
#include "shell/terms_dialog.h"
#include "shell/tutorial.h"
#include "wordgame/catalogue.h"
#include "wordgame/coin_controller.h"
#include "wordgame/game_controller.h"
#include "wordgame/letter_wheel.h"
#include "wordgame/level_complete_popup.h"
#include "wordgame/progress_reset_target.h"
#include "wordgame/ui_controller.h"

using eng::Node;
using eng::Vector2;

// Controls stay above the bottom 130 of the 1920 design height, where a banner ad shows.

// ---- components ----

void NotEnoughCoinsPopup::OnVideoClicked() {
    Hide(false);
    if (auto* gc = GameController::Instance()) gc->ShowVideoForMoney();
}

namespace WordGameScene {

namespace {

eng::Color withAlpha(eng::Color c, float a) {
    c.a = a;
    return c;
}

// The picture on a light card with a soft shadow.
eng::ui::Image* buildPicture(Node* game) {
    Node* shadow = UiBuild::Panel(game, "PictureShadow", {0, 436}, {600, 560}, withAlpha(Theme::kText, 0.25f));
    shadow->getComponent<eng::ui::Image>()->raycastTarget = false;
    Node* card = UiBuild::Panel(game, "PictureCard", {0, 450}, {580, 540}, Theme::kPanel);
    card->getComponent<eng::ui::Image>()->raycastTarget = false;
    Node* picture = Node::createUI("TaskImage", card);
    UiBuild::Place(picture, {0, 0}, {480, 480});
    auto* image = picture->addComponent<eng::ui::Image>();
    image->setPreserveAspect(true);
    image->raycastTarget = false;
    return image;
}

// Keeps the board's rect as wide as the widest of its two rows of cells, and the room it may take
// as wide as the screen less a margin (never less than the design width, where every band's
// cells fit), so that ScaleToFit shrinks the board on a tablet narrower than the tablet cells
// need and leaves it alone everywhere else.
struct BoardWidth : eng::Component {
    ENG_COMPONENT(BoardWidth, "WordGame.BoardWidth")
public:
    static constexpr float kDesignWidth = 1080, kMargin = 30;
    eng::Ref<eng::ui::GridLayoutGroup> slots, tiles;
    eng::Ref<Node> board;

    void onLateUpdate() override {
        Node* content = board.get();
        Node* canvas = node().parent();
        if (!content || !canvas) return;
        const float wide = std::max(RowWidth(slots.get()), RowWidth(tiles.get()));
        const float room = std::max(kDesignWidth, canvas->rectWidth() - 2 * kMargin);
        if (content->sizeDelta().x != wide) content->setSizeDelta({wide, 0});
        if (node().sizeDelta().x == room) return;
        node().setSizeDelta({room, 0});
        // ScaleToFit follows its own size only; a new screen width changes the room around it.
        if (auto* fit = content->getComponent<ScaleToFit>()) fit->Fit();
    }

private:
    // The width of the cells a grid lays out side by side: its fixed column count, or as many
    // columns as its fixed rows need.
    static float RowWidth(eng::ui::GridLayoutGroup* grid) {
        if (!grid) return 0;
        int cells = 0;
        for (Node* child : grid->node().children())
            if (child->activeSelf()) ++cells;
        const int count = std::max(grid->constraintCount, 1);
        int columns = cells;
        if (grid->constraint == eng::ui::GridLayoutGroup::Constraint::FixedColumnCount) columns = std::min(cells, count);
        else if (grid->constraint == eng::ui::GridLayoutGroup::Constraint::FixedRowCount) columns = (cells + count - 1) / count;
        if (columns <= 0) return 0;
        return float(columns) * grid->cellSize.x + float(columns - 1) * grid->spacing.x;
    }
};

// The answer slots (one row, or up to 15 per row for long answers) and the tiles below them, in
// a board that shrinks to the screen's width where the cells would not fit.
void buildBoard(Node* game, GameController* gc) {
    Node* room = Node::createUI("BoardRoom", game);
    UiBuild::Place(room, {0, 0}, {BoardWidth::kDesignWidth, 0});
    Node* content = Node::createUI("Board", room);
    UiBuild::Place(content, {0, 0}, {0, 0});
    content->addComponent<ScaleToFit>();
    game = content;
    Node* fields = Node::createUI("LettersFields", game);
    fields->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    fields->setPivot({0.5f, 1});
    fields->setAnchoredPosition({0, 150});
    fields->setSizeDelta({1060, 200});
    auto* slotGrid = fields->addComponent<eng::ui::GridLayoutGroup>();
    slotGrid->cellSize = {130, 130};
    slotGrid->spacing = {0, 8};
    slotGrid->constraint = eng::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    slotGrid->constraintCount = 15;
    slotGrid->childAlignment = eng::ui::Alignment::UpperCenter;

    Node* board = Node::createUI("LettersBoard", game);
    UiBuild::Place(board, {0, -280}, {1060, 380});
    board->addComponent<LettersBoard>();
    auto* tileGrid = board->addComponent<eng::ui::GridLayoutGroup>();
    tileGrid->cellSize = {115, 115};
    tileGrid->spacing = {6, 6};
    tileGrid->constraint = eng::ui::GridLayoutGroup::Constraint::FixedRowCount;
    tileGrid->constraintCount = 2;
    tileGrid->childAlignment = eng::ui::Alignment::MiddleCenter;

    auto* width = room->addComponent<BoardWidth>();
    width->slots = slotGrid;
    width->tiles = tileGrid;
    width->board = content;

    gc->lettersFields = fields;
    gc->lettersBoard = board;
    gc->slotGrid = slotGrid;
    gc->tileGrid = tileGrid;
    gc->letterTemplate = LetterBoardTemplates::Tile();
    gc->letterFieldTemplate = LetterBoardTemplates::Slot();
}

// Reveal, bomb and solve with their prices; the price text is the one the level set-up fills.
void buildHints(Node* game, GameController* gc) {
    auto* hints = game->addComponent<hintsScript>();
    eng::Ref<hintsScript> ref(hints);
    struct Hint {
        const char* name;
        const char* term;
        const char* fallback;
        float x;
        eng::Color colour;
        void (hintsScript::*action)();
        eng::Ref<eng::ui::Text> GameController::*price;
    };
    const Hint list[] = {
        {"RevealButton", "hint_reveal", "Reveal", -350, Theme::kSecondary, &hintsScript::Reveal,
         &GameController::revealText},
        {"BombButton", "hint_bomb", "Bomb", 0, Theme::kNegative, &hintsScript::Bomb, &GameController::bombText},
        {"SolveButton", "hint_solve", "Solve", 350, Theme::kPositive, &hintsScript::Solve,
         &GameController::solveText},
    };
    for (const Hint& h : list) {
        auto* b = UiBuild::TermButton(game, h.name, h.term, h.fallback, {h.x, -600}, {320, 150}, h.colour);
        if (Node* label = b->node().find("Label")) {
            // Some languages name a hint in three long words: two lines read better than one
            // line shrunk to a whisper.
            UiBuild::Place(label, {0, 26}, {300, 96});
            auto* caption = label->getComponent<eng::ui::Text>();
            caption->setFontSize(Theme::kFontSmall + 4);
            caption->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
            caption->setLineSpacing(0.9f);
        }
        // The price: a small coin and the number under the caption.
        Node* coin = Node::createUI("Coin", &b->node());
        UiBuild::Place(coin, {-62, -46}, {44, 44});
        CoinControllerBuilder::AddCoinPicture(coin);
        auto* price = UiBuild::Label(&b->node(), "Cost", "0", {24, -46}, {150, 56}, Theme::kFontSmall,
                                     Theme::kTextOnColour);
        price->setFontStyle(eng::ui::FontStyle::Bold);
        gc->*(h.price) = eng::Ref<eng::ui::Text>(price);
        b->onClick.add(eng::bind(ref, h.action));
        hints->buttons.push_back(b);
    }
}

// The letter wheel for bonus words: a panel over the game screen, opened from its button.
Node* buildWheelPanel(Node* game, GameController* gc) {
    Node* panel = Node::createUI("WheelPanel", game);
    UiBuild::Stretch(panel);
    UiBuild::AddImage(panel, withAlpha(Theme::kBackground, 0.94f));  // takes the taps under it
    UiBuild::TermLabel(panel, "Title", "extra_words_title", "Bonus words", {0, 700}, {900, 110}, Theme::kFontHeading,
                   Theme::kTextOnColour)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    LetterWheelNodes nodes = LetterWheelBuilder::Build(panel, {0, -160});
    gc->letterWheel = eng::Ref<LetterWheel>(nodes.wheel);
    gc->selectedLetters = eng::Ref<SelectedLetters>(nodes.selectedLetters);
    gc->extraWords = eng::Ref<ExtraWords>(nodes.extraWords);
    eng::Ref<Node> panelRef(panel);
    auto* close = UiBuild::TermButton(panel, "CloseWheelButton", "button_close", "Close", {0, -820},
                                  {Theme::kButtonWidth, Theme::kButtonHeight - 20}, Theme::kPrimary);
    close->onClick.add([panelRef] {
        if (Node* p = panelRef.get()) p->setActive(false);
    });
    panel->setActive(false);
    return panel;
}

Node* buildGameScreen(Node* canvas, GameController* gc) {
    Node* game = ScreenBuild::NewScreen(canvas, "GameScreen", ScreenController::GameScreenId);
    gc->taskImage = eng::Ref<eng::ui::Image>(buildPicture(game));
    buildBoard(game, gc);
    buildHints(game, gc);

    eng::Ref<GameController> gcRef(gc);
    auto* video = UiBuild::TermButton(game, "FreeHintButton", "hint_free_letter", "Free letter", {-270, -755},
                                  {480, 120}, Theme::kPositive);
    video->onClick.add([gcRef] {
        if (auto* g = gcRef.get()) g->ShowVideoForHint();
    });
    Node* panel = buildWheelPanel(game, gc);
    auto* words = UiBuild::TermButton(game, "WordsButton", "extra_words_title", "Bonus words", {270, -755}, {480, 120},
                                  Theme::kSecondary);
    eng::Ref<Node> panelRef(panel);
    words->onClick.add([panelRef] {
        if (Node* p = panelRef.get()) p->setActive(true);
    });
    // The panel is built before the button row but must cover it.
    panel->setAsLastSibling();
    return panel;
}

Node* buildNotEnoughCoins(Node* parent) {
    Node* root = Node::createUI("NotEnoughCoinsPopup", parent);
    UiBuild::Stretch(root);
    UiBuild::AddImage(root, Theme::kDim);
    auto* popup = root->addComponent<NotEnoughCoinsPopup>();
    eng::Ref<NotEnoughCoinsPopup> ref(popup);
    Node* card = UiBuild::Panel(root, "Card", {0, 0}, {Theme::kDialogWidth, 640}, Theme::kPanel);
    UiBuild::TermLabel(card, "Title", "not_enough_coins_title", "Not enough coins", {0, 220}, {820, 100},
                   Theme::kFontHeading, Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    auto* message = UiBuild::TermLabel(card, "Message", "not_enough_coins_message",
                                   "You need more coins for this hint.", {0, 70}, {800, 170}, Theme::kFontBody,
                                   Theme::kText);
    message->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    auto* video = UiBuild::TermButton(card, "VideoButton", "shop_free_coins", "Free coins", {0, -100},
                                  {Theme::kButtonWidth, Theme::kButtonHeight - 20}, Theme::kPositive);
    video->onClick.add(eng::bind(ref, &NotEnoughCoinsPopup::OnVideoClicked));
    auto* ok = UiBuild::TermButton(card, "OkButton", "button_ok", "OK", {0, -250},
                               {Theme::kButtonWidth, Theme::kButtonHeight - 20}, Theme::kPrimary);
    ok->onClick.add(eng::bind(ref, &NotEnoughCoinsPopup::OnOkClicked));
    root->setActive(false);
    return root;
}

void buildMainExtras(Node* mainScreen) {
    Node* content = mainScreen->find("MainContent");
    Node* parent = content ? content : mainScreen;
    // The menu's video button pays coins, like the one of "Not enough coins".
    if (Node* video = parent->find("WatchVideoButton"))
        if (auto* b = video->getComponent<eng::ui::Button>())
            b->onClick.add([] {
                if (auto* gc = GameController::Instance()) gc->ShowVideoForMoney();
            });
    auto* language = UiBuild::TermButton(parent, "LanguageButton", "select_language_title", "Language", {0, -600},
                                     {Theme::kButtonWidth, Theme::kButtonHeight - 20}, Theme::kSecondary);
    language->onClick.add([] {
        if (auto* sc = ScreenController::Instance()) sc->Show(ScreenController::LanguageScreenId);
    });
    auto* home = UiBuild::TermButton(parent, "HomeButton", "button_back", "Back", {0, -755},
                                 {Theme::kButtonWidth - 120, Theme::kButtonHeight - 30}, withAlpha(Theme::kPanel, 0.9f));
    if (Node* label = home->node().find("Label")) label->getComponent<eng::ui::Text>()->setColor(Theme::kText);
    auto* go = home->node().addComponent<ButtonGotoScene>();
    go->sceneIndex = SceneIds::kStartMenu;
    go->useScreenFader = true;
}

// The packs are the five worlds: they carry the worlds' localised names.
void localisePackNames(GameController& gc) {
    for (size_t i = 0; i < gc.packInfos.size(); ++i) {
        PackInfo& pack = gc.packInfos[i];
        pack.packName =
            InterfaceTerms::Term("select_world_name_" + std::to_string(i + 1) + "_title", pack.packName);
    }
}

} // namespace

void Build() { BuildWith(ExtraScreens{}); }

void BuildWith(const ExtraScreens& extraScreens) {
    InterfaceTerms::EnsureLoaded();
    AddStandardSceneObjects<BaseController>(SceneIds::kWordGameName, Music::Type::MainMusic);
    std::vector<eng::Template> slots = DialogTemplates::Standard();
    slots[size_t(DialogType::FirstTime)] = TermsDialog::Template();
    DialogTemplates::CreateDialogLayer(std::move(slots));

    Node::create(AnswerBase::kNodeName)->addComponent<AnswerBase>();

    // The game controller first: its start builds the catalogue the menus list.
    auto* gc = Node::create("GameController")->addComponent<GameController>();
    gc->packInfos = LoadShippedPacks();
    gc->wordFile = LoadShippedWordList();
    localisePackNames(*gc);
    // What a progress reset does to the progress this scene holds in memory.
    Node::create("ProgressReset")->addComponent<WordGameProgressReset>();
    auto* ui = Node::create("UIController")->addComponent<UIController>();
    WordGameMenusBuilder::UseDefaultTemplates(*ui);

    Node* canvas = UiBuild::NewCanvas("WordGameCanvas");
    Node* bg = Node::createUI("Background", canvas);
    UiBuild::Stretch(bg);
    auto* bgImage = UiBuild::AddImage(bg, Theme::kBackground);
    bgImage->raycastTarget = false;
    ui->backgroundImage = eng::Ref<eng::ui::Image>(bgImage);

    auto* sc = canvas->addComponent<ScreenController>();
    sc->homeScreenId = ScreenController::MainScreenId;
    Node* mainScreen = ScreenBuild::NewScreen(canvas, "MainScreen", ScreenController::MainScreenId);
    WordGameMenusBuilder::BuildMainScreen(mainScreen, *ui);
    buildMainExtras(mainScreen);
    Node* packScreen = ScreenBuild::NewScreen(canvas, "PackScreen", ScreenController::PackScreenId);
    WordGameMenusBuilder::BuildPackScreen(packScreen, *ui);
    Node* levelScreen = ScreenBuild::NewScreen(canvas, "LevelScreen", ScreenController::LevelScreenId);
    WordGameMenusBuilder::BuildLevelScreen(levelScreen, *ui);
    Node* languageScreen = ScreenBuild::NewScreen(canvas, "LanguageScreen", ScreenController::LanguageScreenId);
    Node* languageContent = Node::createUI("LanguageContent", languageScreen);
    UiBuild::Place(languageContent, {0, -90}, {1080, 1600});
    LanguageMenu::Build(languageContent, [] {
        if (auto* g = GameController::Instance()) localisePackNames(*g);
        if (auto* u = UIController::Instance()) u->UpdateUI();
        if (auto* s = ScreenController::Instance()) s->Back();
    });
    // The pack list names the worlds in the language shown, whoever changes it.
    eng::platform::Localisation::get().onLanguageChanged.add(
        [] {
            if (auto* g = GameController::Instance()) localisePackNames(*g);
            if (auto* u = UIController::Instance()) u->UpdateUI();
        },
        eng::Ref<GameController>(gc));
    Node* wheelPanel = buildGameScreen(canvas, gc);
    for (Node* s : {mainScreen, packScreen, levelScreen, languageScreen, canvas->find("GameScreen")})
        sc->screens.push_back(eng::Ref<Screen>(s->getComponent<Screen>()));
    if (extraScreens) extraScreens(canvas, *sc);

    WordGameMenusBuilder::BuildTopBar(canvas, *ui);
    CoinControllerBuilder::Build(canvas);

    Node* popups = Node::createUI("Popups", canvas);
    UiBuild::Stretch(popups);
    auto* pc = popups->addComponent<PopupController>();
    LevelCompletePopup* complete = LevelCompletePopupBuilder::Build(popups);
    // "Back" leaves the finished level for the list it came from.
    if (Node* back = complete->node().find("Card/BackButton"))
        if (auto* b = back->getComponent<eng::ui::Button>())
            b->onClick.add([] {
                if (auto* s = ScreenController::Instance()) s->Back();
            });
    Node* notEnough = buildNotEnoughCoins(popups);
    pc->popupInfos.push_back({LevelCompletePopup::kPopupId, eng::Ref<Popup>(complete)});
    pc->popupInfos.push_back({kNotEnoughCoinsPopupId, eng::Ref<Popup>(notEnough->getComponent<NotEnoughCoinsPopup>())});

    // The back key: a popup, then the bonus-word wheel, then one screen, then the start menu.
    auto* back = Node::create("BackKey")->addComponent<BackKeyRoad>();
    back->cards = {eng::Ref<Node>(wheelPanel)};
    // The tutorial, when the extra screens put it over the menus, closes first.
    if (Node* tutorial = canvas->find(TutorialPanel::kNodeName)) back->cards.push_back(eng::Ref<Node>(tutorial));
    back->backScene = SceneIds::kStartMenu;
    UiBuild::NewEventSystem();
}

} // namespace WordGameScene
