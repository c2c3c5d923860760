/*
 * Drives the word game's menus: it fills the pack and level lists from GameController, remembers
 * the chosen pack and category, starts levels, and fades the top bar and background as screens
 * change. A tap on a list entry sets the selection pointers, which lead on to
 * GameController::StartLevel and ScreenController::Show, while the screen controller's two events
 * drive the fades. The pools are made in onStart, so a list update before that fills nothing. The
 * builder functions at the end create the node trees and store the nodes in the controller's
 * fields, which the methods test for null before use.
 */
#include "wordgame/ui_controller.h"

#include <array>
#include <string>
#include <utility>

#include "engine/storage/prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"
#include "framework/dialog.h"
#include "framework/dialog_controller.h"
#include "framework/interface_terms.h"
#include "framework/localized_text.h"
#include "framework/screen_controller.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "wordgame/catalogue.h"
#include "wordgame/game_controller.h"
#include "wordgame/list_items.h"

namespace {

std::string Localised(const std::string& key) { return InterfaceTerms::Term(key, key); }

// The top bar's title of a level, "Level 2": one form wherever the level was started from, and
// its number kept through a language change.
void ShowLevelTitle(eng::ui::Text& text, int levelNumber) {
    LocalizedText::Show(text.node(), "level_title", "Level", " " + std::to_string(levelNumber));
}

std::string WorldNameTerm(int world) { return "select_world_name_" + std::to_string(world) + "_title"; }

// World 1 to 5 for a last-level number of 40, 80, 120, 160 or 200; 0 otherwise.
int WorldOfLevelNumber(int g) { return (g > 0 && g <= 200 && g % 40 == 0) ? g / 40 : 0; }

void ShowScreen(const char* id) {
    // Without a screen controller the call only logs, so callers carry on and a level already
    // started stays started.
    if (ScreenController* sc = ScreenController::Instance())
        sc->Show(id);
    else
        eng::log::warning(std::string("[UIController] no screen controller to show ") + id);
}

// The completion counts that open packs 1 to 4 (a pack is locked while "TP" is at most one less).
constexpr std::array<int, 4> kPackUnlockAt{5, 45, 100, 140};
constexpr eng::Color kUnlockedBlue{3 / 255.0f, 169 / 255.0f, 244 / 255.0f, 1};

// Pairs a screen id with the interface term that the top bar's category text shows on that screen.
struct TitledScreen {
    const char* screen;
    const char* term;
};
constexpr std::array<TitledScreen, 6> kTitledScreens{{
    {"settings", "settings_title"},
    {"shop", "shop_title"},
    {"rate", "rate_game_title"},
    {"moregames", "games_title"},
    {"language", "select_language_title"},
    {"community", "leaderboard_title"},
}};

} // namespace

// ======================================================================== lifecycle ====

void UIController::onCreate() {
    SingletonComponent<UIController>::onCreate();
    // The string must stay the same as the one given to invokeRepeating in onStart, which finds
    // the method by this name.
    registerCall("CheckVideoWasLoaded", &UIController::CheckVideoWasLoaded);
}

void UIController::onStart() {
    // The flag is only read here; a missing one reads as 0, so any value other than 1 brings up
    // the terms dialog.
    if (eng::Prefs::getInt("firstLaunch", 0) != 1) CheckFirstLaunch();

    CheckVideoWasLoaded();
    invokeRepeating("CheckVideoWasLoaded", kVideoCheckPeriod, kVideoCheckPeriod);

    CheckForNotGrabedAc();

    // An invalid template gives a null pool, which the list builders test for. The pack list needs
    // both the pack and the category pool, so losing either one leaves it empty.
    auto makePool = [this](const eng::Template& t, const char* containerName, const char* what) {
        std::unique_ptr<ObjectPool> pool;
        if (!t.valid()) {
            eng::log::warning(std::string("[UIController] no template for the ") + what + "; that list stays empty");
            return pool;
        }
        pool = std::make_unique<ObjectPool>(t, 1, ObjectPool::CreatePoolContainer(nodePtr(), containerName));
        return pool;
    };
    packItemUIPool = makePool(packItemUI, "pack_item_pool_container", "pack entries");
    categoryItemUIPool = makePool(categoryItemUI, "category_item_pool_container", "category entries");
    levelItemUIPool = makePool(levelItemUI, "level_item_pool_container", "level buttons");

    GameController* gc = GameController::Instance();
    // Picks up a level that was already active before this component started, so that the UpdateUI
    // below can fill the level list for its category. Otherwise the selection is left as it is.
    if (gc && gc->CurrentActiveLevel) {
        selectedPackInfo = gc->CurrentActiveLevel->packInfo;
        selectedCategoryInfo = gc->CurrentActiveLevel->categoryInfo;
    }

    if (gc) {
        if (auto* t = coinsPerHintText.get()) t->setText(std::to_string(gc->CoinCostPerHint()));
        if (auto* t = coinsPerMultiHintText.get()) t->setText(std::to_string(gc->CoinCostPerMultiHint()));
        if (auto* t = coinsPerTargetHintText.get()) t->setText(std::to_string(gc->CoinCostPerTargetHint()));
    }

    // Comes after the pools and the selection, because the list builders read both.
    UpdateUI();

    // The back operation of every screen controller runs this hook; it looks the menus up, so
    // scenes without them are not affected.
    ScreenController::RefreshMenuOnBack = [] {
        // The hook is static and onDestroy leaves it set, so it looks the instance up on each call
        // instead of holding on to this component.
        if (UIController* ui = UIController::Instance()) ui->Refreshssss();
    };

    if (ScreenController* sc = ScreenController::Instance()) {
        // Both handlers go through a reference that is tested on each event. The tokens are kept
        // so that onDestroy can unsubscribe exactly these two handlers.
        eng::Ref<UIController> self(this);
        showingToken_ = sc->OnShowingScreen.add(
            [self](std::string id) {
                if (UIController* ui = self.get()) ui->OnScreenShowing(id);
            },
            self);
        switchingToken_ = sc->OnSwitchingScreens.add(
            [self](std::string from, std::string to) {
                if (UIController* ui = self.get()) ui->OnSwitchingScreens(from, to);
            },
            self);
    } else {
        eng::log::warning("[UIController] no screen controller: the background and top bar will not follow screens");
    }
}

// Unsubscribes only while the screen controller still exists, since it may be gone first. An unset
// token means onStart found no controller to subscribe to.
void UIController::onDestroy() {
    ScreenController* sc = ScreenController::Instance();
    if (!sc) return;
    if (showingToken_) sc->OnShowingScreen.remove(showingToken_);
    if (switchingToken_) sc->OnSwitchingScreens.remove(switchingToken_);
}

// ======================================================================== start-up ====

void UIController::CheckFirstLaunch() {
    DialogController* dc = DialogController::instance.get();
    if (!dc) {
        eng::log::warning("[UIController] no dialog controller to show the terms of use");
        return;
    }
    dc->ShowDialog(DialogType::FirstTime, DialogShow::REPLACE_CURRENT);
}

// Shows the button and makes it tappable without asking about any video. onStart calls it once and
// then on a timer, so a button switched off elsewhere comes back within kVideoCheckPeriod.
void UIController::CheckVideoWasLoaded() {
    eng::Node* n = watchVideoButton.get();
    if (!n) return;
    if (auto* b = n->getComponent<eng::ui::Button>()) b->setInteractable(true);
    n->setActive(true);
}

// Shows the badge with the stored count for any non-zero number and hides it at 0. onStart calls
// this once, so a count that changes later needs another call to appear.
void UIController::CheckForNotGrabedAc() {
    const int n = eng::Prefs::getInt("NoGrabedAc", 0);
    if (n != 0) {
        if (eng::Node* t = addition_text.get())
            if (auto* text = t->getComponent<eng::ui::Text>()) text->setText(std::to_string(n));
        eng::log::info("number of achievements to grab is " + std::to_string(n));
        if (eng::Node* a = addition.get()) a->setActive(true);
    } else {
        if (eng::Node* a = addition.get()) a->setActive(false);
        eng::log::info("there is no UNGRABED achievements");
    }
}

// =========================================================================== lists ====

void UIController::UpdateUI() {
    UpdatePackListItems();
    UpdateLevelListItems();
}

void UIController::UpdatePackListItems() { BuildPackList(false); }

// The rebuild run by the back operation. Passing true makes BuildPackList leave each entry's
// OnCategorySelected as the pool hands it back.
void UIController::Refreshssss() { BuildPackList(true); }

void UIController::BuildPackList(bool fromBack) {
    if (!packItemUIPool || !categoryItemUIPool) return;
    // Everything goes back before anything is taken out, so repeated rebuilds do not pile up
    // entries. The category entries go back too, because each pack entry is handed that pool again
    // in Setup.
    packItemUIPool->ReturnAllObjectsToPool();
    categoryItemUIPool->ReturnAllObjectsToPool();

    GameController* gc = GameController::Instance();
    eng::Node* container = packListContainer.get();
    if (!gc || !container) {
        if (!container) eng::log::warning("[UIController] no pack list container");
        return;
    }

    const int t = eng::Prefs::getInt("TP", 0);
    // One look however the list is rebuilt: going back used to turn the packs brown (world 2
    // from orange), so a pack changed colour on the way back to it.
    constexpr size_t firstRecoloured = 2;

    for (size_t i = 0; i < gc->packInfos.size(); ++i) {
        PackInfo& pack = gc->packInfos[i];
        PackItemUI* item = packItemUIPool->GetObject<PackItemUI>(container);
        if (!item) {
            eng::log::error("[UIController] the pack entry template has no PackItemUI");
            continue;
        }
        // Packs before NextPackIndex count as completed; the rest take LastLevelCompleted. With
        // NextPackIndex 2, packs 0 and 1 pass true, and pack 2 passes true only once that flag is
        // set.
        const bool completed = int(i) < gc->NextPackIndex ? true : gc->LastLevelCompleted;

        bool locked = false;
        if (i >= 1 && i <= 4) {
            // Pack 1 has the threshold 5: a stored value of 4 locks it (4 <= 4) and 5 opens it.
            // Pack 0 and packs beyond 4 never lock here, which also keeps the index inside the
            // four-element table.
            locked = t <= kPackUnlockAt[i - 1] - 1;
            auto* image = item->getComponent<eng::ui::Image>();
            // White leaves the lock picture in its own colours. Packs 2 to 4, when open, get the
            // shared picture tinted blue; pack 0 and an open pack 1 match neither branch and keep
            // the image their entry has.
            if (image && locked) {
                image->setSprite(WordGameArt::LoadPicture(WordGameArt::kWorldLock));
                image->setColor(eng::Color::white());
            } else if (image && i >= firstRecoloured) {
                image->setSprite(WordGameArt::LoadPicture(WordGameArt::kSelectWorld));
                image->setColor(kUnlockedBlue);
            }
        }

        item->Setup(pack, *categoryItemUIPool, locked, completed);
        // A tap arrives long after this loop, so the callback holds a reference that is tested at
        // that moment instead of a raw this.
        if (!fromBack) {
            eng::Ref<UIController> self(this);
            item->OnCategorySelected = [self](PackInfo* packInfo, int categoryIndex) {
                if (UIController* ui = self.get()) ui->OnCategorySelected(packInfo, categoryIndex);
            };
        }
    }
}

void UIController::UpdateLevelListItems() {
    // Done before the selection is checked, so the list is emptied even when no category is
    // chosen.
    if (levelItemUIPool) levelItemUIPool->ReturnAllObjectsToPool();
    if (!selectedPackInfo || !selectedCategoryInfo) return;
    GameController* gc = GameController::Instance();
    eng::Node* container = levelListContainer.get();
    if (!levelItemUIPool || !gc || !container) {
        if (!container) eng::log::warning("[UIController] no level list container");
        return;
    }

    for (size_t i = 0; i < selectedCategoryInfo->LevelDatas.size(); ++i) {
        LevelData& levelData = selectedCategoryInfo->LevelDatas[i];
        const LevelSaveData* save = gc->GetLevelSaveData(levelData.Id());
        LevelItemUI* item = levelItemUIPool->GetObject<LevelItemUI>(container);
        if (!item) {
            eng::log::error("[UIController] the level button template has no LevelItemUI");
            continue;
        }
        const int index = int(i);
        // The stored number is compared with the zero-based position: at the default 0 only the
        // first level is open, at 3 positions 0 to 3 are. The key holds the pack index alone, so
        // categories with the same pack index share one number.
        const int unlocked = eng::Prefs::getInt("maxLevel" + std::to_string(levelData.PackIndex), 0);
        const bool locked = index > unlocked;
        // A level without a save record counts as not completed.
        const bool completed = save && save->completed;
        // True for positions 3, 11, 19 and so on, one in eight, until that level is completed.
        const bool boxed = !completed && index % 8 == 3;
        item->Setup(levelData, selectedPackInfo->color, locked, completed, boxed);
        item->Index = index;
        // The entry may have served another level before, so data left from that use is dropped
        // along with the old index.
        item->Data.reset();
        eng::Ref<UIController> self(this);
        item->OnListItemClicked = [self](int levelIndex, const std::any& data) {
            if (UIController* ui = self.get()) ui->OnLevelSelected(levelIndex, data);
        };
    }
}

// ======================================================================== choosing ====

void UIController::OnCategorySelected(PackInfo* packInfo, int categoryIndex) {
    if (!packInfo || categoryIndex < 0 || size_t(categoryIndex) >= packInfo->categoryInfos.size()) {
        eng::log::warning("[UIController] a category was chosen that its pack does not have");
        return;
    }
    selectedPackInfo = packInfo;
    // Points into the pack's own container, so the selection holds only as long as categoryInfos
    // is not resized. It must be set before the level screen is shown, because OnSwitchingScreens
    // reads it to find the world's name.
    selectedCategoryInfo = &packInfo->categoryInfos[size_t(categoryIndex)];
    UpdateLevelListItems();
    ShowScreen(ScreenController::LevelScreenId);
}

void UIController::OnLevelSelected(int index, const std::any&) {
    GameController* gc = GameController::Instance();
    if (!gc || !selectedPackInfo || !selectedCategoryInfo) {
        eng::log::warning("[UIController] a level was chosen without a game controller or a chosen category");
        return;
    }
    // Copies: starting the level rebuilds the lists and may re-point the selection.
    PackInfo& pack = *selectedPackInfo;
    // Both names are bound to the objects themselves, so re-pointing the two selection members
    // during StartLevel does not change which pack and category it works on.
    CategoryInfo& category = *selectedCategoryInfo;
    // Started before the game screen is shown, because OnSwitchingScreens takes the title's number
    // from CurrentActiveLevel.
    gc->StartLevel(pack, category, index);
    ShowScreen(ScreenController::GameScreenId);
}

void UIController::OnMainScreenPlayClicked() {
    GameController* gc = GameController::Instance();
    if (!gc) {
        eng::log::warning("[UIController] Play without a game controller");
        return;
    }
    // Uses the game controller's own next position instead of the menu selection, so Play works
    // before any pack has been chosen.
    gc->StartLevel(gc->NextPackIndex, gc->NextCategoryIndex, gc->NextLevelIndex);
    ShowScreen(ScreenController::GameScreenId);
}

// Looks up the level that Play would start, by the same three indices, without starting it.
// Answers null when there is no game controller.
const LevelData* UIController::GetNextLevelData() const {
    GameController* gc = GameController::Instance();
    return gc ? gc->GetLevelData(gc->NextPackIndex, gc->NextCategoryIndex, gc->NextLevelIndex) : nullptr;
}

// Makes the menus follow a level however it was started. Play bypasses the lists, so without this
// the level list would still show the category chosen earlier, or none.
void UIController::OnNewLevelStarted() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->CurrentActiveLevel) return;
    const ActiveLevel& level = *gc->CurrentActiveLevel;
    selectedPackInfo = level.packInfo;
    selectedCategoryInfo = level.categoryInfo;
    if (auto* t = topBarLevelText.get(); t && level.levelData) ShowLevelTitle(*t, level.levelData->GameLevelNumber);
    UpdateUI();
}

void UIController::UpdatePlayerSelectingHint() {
    GameController* gc = GameController::Instance();
    // Without a game controller this is false, which returns the icon to its normal colour and
    // hides the overlay.
    const bool selecting = gc && gc->PlayerSelectingHint;
    if (auto* icon = hintSelectIcon.get())
        icon->setColor(selecting ? hintSelectIconActiveColor : hintSelectIconNormalColor);
    if (eng::Node* overlay = hintSelectOverlay.get()) overlay->setActive(selecting);
}

// ====================================================================== background ====

void UIController::OnScreenShowing(const std::string& screenId) {
    // Other screens do not touch the background, so they keep the picture that was showing.
    if (screenId == ScreenController::MainScreenId || screenId == ScreenController::PackScreenId)
        SetBackground(mainBackgroundSprite);
}

// Cross-fades with two images: the background holds the old picture while a copy on top fades in
// with the new one. Going from A to B to C, the first call creates the copy showing B over A; the
// second moves B down to the background and fades C in over it.
void UIController::SetBackground(eng::SpritePtr sprite) {
    eng::ui::Image* background = backgroundImage.get();
    if (!background) return;
    eng::ui::Image* copy = backgroundCopy.get();
    // Once a copy exists, it holds the newest picture and the background holds the one before, so
    // the copy is the one to compare with.
    const eng::SpritePtr current = copy ? copy->sprite() : background->sprite();
    // Moving between the main and pack screens asks for the same picture, which must not restart
    // the fade.
    if (current == sprite) return;

    if (!copy) {
        // The copy is the image alone, first under the background, so the background's own
        // children stay on top of the fade.
        eng::Node* n = eng::Node::createUI("background_copy", &background->node());
        UiBuild::Stretch(n);
        n->setAsFirstSibling();
        copy = n->addComponent<eng::ui::Image>();
        // Type, aspect and material are taken over so that both layers draw a picture the same way
        // and it does not shift when it moves from one to the other.
        copy->setType(background->type());
        copy->setPreserveAspect(background->preserveAspect());
        copy->material = background->material;
        // The copy covers the whole background, so it must not take taps.
        copy->raycastTarget = false;
        backgroundCopy = copy;
    } else {
        // The picture that was on top becomes the lower layer, even if its own fade has not
        // finished.
        background->setSprite(copy->sprite());
    }
    copy->setSprite(std::move(sprite));
    if (UIAnimation* fade = UIAnimation::Color(copy, eng::Color{1, 1, 1, 0}, eng::Color::white(),
                                               backgroundFadeDuration)) {
        fade->startOnFirstFrame = true;
        fade->Play();
    }
}

// ========================================================================= top bar ====

void UIController::PlayTopBarAnimation(UIAnimation* anim) {
    if (!anim) return;
    anim->style = UIAnimation::Style::EaseOut;
    anim->startOnFirstFrame = true;
    anim->Play();
}

// A null element is skipped, so callers can pass on whatever the scene lacks without testing it
// first.
void UIController::FadeTopBarElement(eng::Node* element, float from, float to) {
    if (!element) return;
    PlayTopBarAnimation(UIAnimation::Alpha(element, from, to, topBarAnimDuration));
}

// Each part of the bar fades in on entering a screen that needs it and out on leaving: the bar
// itself on every screen but the main one, the category text on titled screens and the level list,
// the pack text on the level list, and the level text on the game screen.
void UIController::OnSwitchingScreens(const std::string& from, const std::string& to) {
    const std::string main = ScreenController::MainScreenId;
    if (eng::Node* bar = topBar.get()) {
        // The bar changes only when the main screen is at one end of the switch. Main to pack
        // shows it, pack to main hides it, and pack to level leaves it alone.
        if (to == main || from == main) {
            const bool show = to != main;
            FadeTopBarElement(bar, show ? 0.0f : 1.0f, show ? 1.0f : 0.0f);
            // A bar faded out must not keep taking taps (its back button would still work).
            if (auto* group = bar->getComponent<eng::ui::CanvasGroup>()) {
                group->blocksRaycasts = show;
                group->interactable = show;
            }
        }
    }

    // One text has two uses: the title of a titled screen and, on the level list, the name of the
    // world.
    eng::ui::Text* category = topBarCategoryText.get();
    eng::Node* categoryNode = category ? category->nodePtr() : nullptr;
    for (const TitledScreen& titled : kTitledScreens) {
        if (to == titled.screen) {
            if (category) LocalizedText::Show(category->node(), titled.term, titled.term);
            FadeTopBarElement(categoryNode, 0, 1);
        }
        if (from == titled.screen) FadeTopBarElement(categoryNode, 1, 0);
    }

    eng::ui::Text* pack = topBarPackText.get();
    eng::Node* packNode = pack ? pack->nodePtr() : nullptr;
    GameController* gc = GameController::Instance();
    if (to == ScreenController::LevelScreenId) {
        // The number of the category's last level identifies the world: 80 gives world 2. A
        // missing or empty category gives 0, which maps to no world, so the text keeps its
        // wording.
        const int g = selectedCategoryInfo && !selectedCategoryInfo->LevelDatas.empty()
                          ? selectedCategoryInfo->LevelDatas.back().GameLevelNumber
                          : 0;
        if (gc) {
            // Entering the level list clears the letter tiles and slots still on the board,
            // whichever screen the player came from.
            gc->ClearChildrenLetters();
            gc->ClearChildrenLetterFields();
        }
        if (const int w = WorldOfLevelNumber(g); w && category)
            LocalizedText::Show(category->node(), WorldNameTerm(w), Localised(WorldNameTerm(w)));
        FadeTopBarElement(packNode, 0, 1);
        FadeTopBarElement(categoryNode, 0, 1);
    } else if (from == ScreenController::LevelScreenId) {
        FadeTopBarElement(packNode, 1, 0);
        FadeTopBarElement(categoryNode, 1, 0);
    }

    eng::ui::Text* level = topBarLevelText.get();
    eng::Node* levelNode = level ? level->nodePtr() : nullptr;
    if (to == ScreenController::GameScreenId) {
        // Written here as well as in OnNewLevelStarted, so entering the game screen without
        // starting a level still shows the active level's number.
        if (level && gc && gc->CurrentActiveLevel && gc->CurrentActiveLevel->levelData)
            ShowLevelTitle(*level, gc->CurrentActiveLevel->levelData->GameLevelNumber);
        FadeTopBarElement(levelNode, 0, 1);
    } else if (from == ScreenController::GameScreenId) {
        FadeTopBarElement(levelNode, 1, 0);
    }
}

// ======================================================================== builders ====

namespace WordGameMenusBuilder {

namespace {

eng::Node* FullScreen(eng::Node* parent, const std::string& name) {
    eng::Node* n = eng::Node::createUI(name, parent);
    UiBuild::Stretch(n);
    return n;
}

// A vertical scroll view filling `parent` below the top bar; returns its content node, pinned to
// the top and grown by a size fitter.
eng::Node* VerticalScroll(eng::Node* parent, const std::string& name, const std::string& contentName) {
    eng::Node* scroll = eng::Node::createUI(name, parent);
    scroll->setAnchors({0, 0}, {1, 1});
    // Leaves 40 units free at the bottom and 220 at the top: the 200 of the top bar plus a gap of
    // 20.
    scroll->setOffsetMin({0, 40});
    scroll->setOffsetMax({0, -220});
    auto* view = scroll->addComponent<eng::ui::ScrollView>();
    view->horizontal = false;
    view->vertical = true;
    // Transparent, but it takes the drags that start between entries.
    UiBuild::AddImage(scroll, eng::Color{1, 1, 1, 0});

    eng::Node* content = eng::Node::createUI(contentName, scroll);
    content->setAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, content that grows extends downwards and the first entries
    // stay where they are.
    content->setPivot({0.5f, 1});
    content->setAnchoredPosition({0, 0});
    content->setSizeDelta({0, 0});
    auto* fitter = content->addComponent<eng::ui::ContentSizeFitter>();
    fitter->verticalFit = eng::ui::ContentSizeFitter::Fit::PreferredSize;
    // The scroll node serves as its own viewport, with the content as its direct child.
    view->setViewport(scroll);
    view->setContent(content);
    return content;
}

} // namespace

// Has to run before the controller's onStart, which makes the pools from these three templates
// once.
void UseDefaultTemplates(UIController& ui) {
    ui.packItemUI = ListItemTemplates::PackItem();
    ui.categoryItemUI = ListItemTemplates::CategoryItem();
    ui.levelItemUI = ListItemTemplates::LevelItem();
}

// Also hands the video button and the badge nodes to the controller. onStart reads the badge count
// once, so this screen has to be built before then for the badge to show.
void BuildMainScreen(eng::Node* parent, UIController& ui) {
    eng::Node* root = FullScreen(parent, "MainContent");
    auto* title = UiBuild::TermLabel(root, "Title", "word_game_title", "Pictures & Words", {0, 420},
                                 {960, 200}, Theme::kFontTitle + 24, Theme::kTextOnColour);
    title->setFontStyle(eng::ui::FontStyle::Bold);

    eng::Ref<UIController> self(&ui);
    auto* play = UiBuild::TermButton(root, "PlayButton", "button_play", "Play", {0, -40},
                                 {Theme::kButtonWidth + 80, Theme::kButtonHeight + 30}, Theme::kPrimary);
    play->onClick.add(eng::bind(self, &UIController::OnMainScreenPlayClicked));

    auto* worlds = UiBuild::TermButton(root, "WorldsButton", "button_worlds", "Worlds", {0, -240},
                                   {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kSecondary);
    worlds->onClick.add([] { ShowScreen(ScreenController::PackScreenId); });

    auto* video = UiBuild::TermButton(root, "WatchVideoButton", "button_watch_video", "Watch video",
                                  {0, -440}, {Theme::kButtonWidth, Theme::kButtonHeight - 20}, Theme::kPositive);
    ui.watchVideoButton = &video->node();

    // The rewards badge on the corner of the Worlds button.
    eng::Node* badge = eng::Node::createUI("Addition", &worlds->node());
    UiBuild::Pin(badge, {1, 1}, {20, 20}, {76, 76});
    auto* disc = UiBuild::AddImage(badge, Theme::kNegative);
    disc->setSprite(Theme::Circle());
    // The disc is decoration overhanging the button's corner, so it takes no taps itself.
    disc->raycastTarget = false;
    eng::Node* badgeText = eng::Node::createUI("AdditionText", badge);
    UiBuild::Stretch(badgeText);
    UiBuild::AddText(badgeText, "", Theme::kFontSmall, Theme::kTextOnColour)->setFontStyle(eng::ui::FontStyle::Bold);
    // Stays hidden until CheckForNotGrabedAc finds a non-zero count.
    badge->setActive(false);
    ui.addition = badge;
    ui.addition_text = badgeText;
}

void BuildPackScreen(eng::Node* parent, UIController& ui) {
    eng::Node* content = VerticalScroll(parent, "PackScroll", "PackListContainer");
    // BuildPackList parents the pack entries to this content node, and the column stacks them in
    // the order of packInfos.
    auto* column = content->addComponent<eng::ui::VerticalLayoutGroup>();
    column->padding = {60, 60, 20, 60};
    column->spacing = 36;
    column->childAlignment = eng::ui::Alignment::UpperCenter;
    column->forceExpandHeight = false;
    ui.packListContainer = content;
}

void BuildLevelScreen(eng::Node* parent, UIController& ui) {
    eng::Node* content = VerticalScroll(parent, "LevelScroll", "LevelListContainer");
    auto* grid = content->addComponent<eng::ui::GridLayoutGroup>();
    grid->cellSize = {ListItemTemplates::kLevelSize, ListItemTemplates::kLevelSize};
    grid->spacing = {36, 36};
    grid->constraint = eng::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    // With four columns filled row by row, the boxed positions of UpdateLevelListItems fall in the
    // last column of every other row; another count would scatter them.
    grid->constraintCount = 4;
    grid->childAlignment = eng::ui::Alignment::UpperCenter;
    grid->padding = {40, 40, 30, 60};
    ui.levelListContainer = content;
}

eng::Node* BuildTopBar(eng::Node* parent, UIController& ui) {
    eng::Node* bar = eng::Node::createUI("TopBar", parent);
    bar->setAnchors({0, 1}, {1, 1});
    bar->setPivot({0.5f, 1});
    bar->setAnchoredPosition({0, 0});
    bar->setSizeDelta({0, 200});
    UiBuild::AddImage(bar, Theme::kBackgroundLight);
    // Own opacity groups: the fades keep them, so a faded-out text stays hidden.
    auto* barGroup = bar->addComponent<eng::ui::CanvasGroup>();
    // Starts invisible and deaf to taps, the same state OnSwitchingScreens gives the bar on the
    // main screen. Leaving that screen switches all three on.
    barGroup->alpha = 0;
    barGroup->interactable = false;
    barGroup->blocksRaycasts = false;

    auto* back = UiBuild::Button(bar, "BackButton", "<", {0, 0}, {150, 150}, Theme::kSecondary);
    UiBuild::Pin(&back->node(), {0, 0.5f}, {30, 0}, {150, 150});
    back->onClick.add([] {
        if (ScreenController* sc = ScreenController::Instance()) sc->Back();
    });

    auto text = [bar](const std::string& name, eng::Vector2 pos, eng::Vector2 size, int fontSize) {
        eng::ui::Text* t = UiBuild::Label(bar, name, "", pos, size, fontSize, Theme::kTextOnColour);
        t->setFontStyle(eng::ui::FontStyle::Bold);
        // Each text has its own group starting at 0, so it stays hidden when the bar fades in
        // until the switch to its screen fades it in as well.
        t->node().addComponent<eng::ui::CanvasGroup>()->alpha = 0;
        return t;
    };
    ui.topBar = bar;
    // Between the back button and the coin counter pinned to the top right.
    ui.topBarPackText = text("PackText", {-80, 45}, {500, 70}, Theme::kFontBody);
    // The wording is set once here, since OnSwitchingScreens only fades this text and does not
    // rewrite it.
    LocalizedText::Show(ui.topBarPackText->node(), "select_level_title", "Select a level");
    ui.topBarCategoryText = text("CategoryText", {-80, -35}, {500, 80}, Theme::kFontHeading);
    // Sits midway at height 0 because it is alone on the game screen, while the pack and category
    // texts at 45 and -35 appear together on the level list.
    ui.topBarLevelText = text("LevelText", {-80, 0}, {500, 100}, Theme::kFontHeading);
    return bar;
}

} // namespace WordGameMenusBuilder
