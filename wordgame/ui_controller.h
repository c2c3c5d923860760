#pragma once
// The menus of the word-game scene around the screen controller: the pack (world) list with its
// categories, the level list of the chosen category, the top bar whose texts follow the screen,
// the cross-fading background, the hint prices and hint-target marker of the game screen, the
// badge of achievement rewards to collect and the watch-video button it keeps enabled. It opens
// the first-launch terms dialog while "firstLaunch" is not 1, and is the bridge into the game:
// choosing a level or pressing Play starts a level in GameController and shows "game".
//
// Configure it by setting the public fields after creation (every reference may be left empty;
// what is missing is skipped). WordGameMenusBuilder below builds the screens' contents and wires
// the matching fields.
#include <any>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/util/math.h"
#include "framework/object_pool.h"
#include "framework/singleton.h"
#include "framework/ui_animation.h"

struct PackInfo;
struct CategoryInfo;
class LevelData;

class UIController : public SingletonComponent<UIController> {
    ENG_COMPONENT(UIController, "WordGame.UIController")
public:
    // ---- scene references and settings ----
    eng::Ref<eng::ui::Image> backgroundImage;
    // Background of the "main" and "pack" screens.
    eng::SpritePtr mainBackgroundSprite;
    float backgroundFadeDuration = 0.35f;

    // Templates of the pooled entries (see ListItemTemplates in list_items.h).
    eng::Template packItemUI;
    eng::Template categoryItemUI;
    eng::Template levelItemUI;
    eng::Ref<eng::Node> packListContainer;
    eng::Ref<eng::Node> levelListContainer;

    eng::Ref<eng::ui::Text> coinsPerHintText;
    eng::Ref<eng::ui::Text> coinsPerMultiHintText;
    eng::Ref<eng::ui::Text> coinsPerTargetHintText;

    eng::Ref<eng::ui::Image> hintSelectIcon;
    eng::Color hintSelectIconNormalColor = eng::Color::white();
    eng::Color hintSelectIconActiveColor = eng::Color::white();
    eng::Ref<eng::Node> hintSelectOverlay;

    eng::Ref<eng::Node> topBar;
    eng::Ref<eng::ui::Text> topBarPackText;
    eng::Ref<eng::ui::Text> topBarCategoryText;
    eng::Ref<eng::ui::Text> topBarLevelText;
    float topBarAnimDuration = 0.35f;

    eng::Ref<eng::Node> watchVideoButton; // a node with a Button
    eng::Ref<eng::Node> addition;         // badge of rewards still to collect
    eng::Ref<eng::Node> addition_text;    // a node with a Text

    // ---- working state ----
    std::unique_ptr<ObjectPool> packItemUIPool;
    std::unique_ptr<ObjectPool> categoryItemUIPool;
    std::unique_ptr<ObjectPool> levelItemUIPool;
    // The pack and category whose levels the level list shows; they point into
    // GameController::packInfos.
    PackInfo* selectedPackInfo = nullptr;
    CategoryInfo* selectedCategoryInfo = nullptr;
    // Made for the first background cross-fade.
    eng::Ref<eng::ui::Image> backgroundCopy;

    static constexpr float kVideoCheckPeriod = 7.5f;

    // ---- called by other code ----
    // Rebuilds the pack list and the level list.
    void UpdateUI();
    // GameController::StartLevel calls it for every level started.
    void OnNewLevelStarted();
    // GameController calls it whenever hint-target selection starts or ends.
    void UpdatePlayerSelectingHint();
    // Run by ScreenController::Back() (through ScreenController::RefreshMenuOnBack) before it
    // goes back: rebuilds the pack list with the same look, keeping the callbacks.
    void Refreshssss();
    const LevelData* GetNextLevelData() const;

    // ---- bound to controls and screen events ----
    void OnMainScreenPlayClicked();
    void OnCategorySelected(PackInfo* packInfo, int categoryIndex);
    void OnLevelSelected(int index, const std::any& data);
    void OnScreenShowing(const std::string& screenId);
    void OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId);
    void CheckVideoWasLoaded();
    void CheckForNotGrabedAc();
    void CheckFirstLaunch();

    // ---- steps ----
    void UpdatePackListItems();
    void UpdateLevelListItems();
    void SetBackground(eng::SpritePtr sprite);
    // Ease-out, first-frame start, then plays it.
    void PlayTopBarAnimation(UIAnimation* anim);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    // Shared by UpdatePackListItems (sets the callbacks) and Refreshssss (keeps them).
    void BuildPackList(bool fromBack);
    void FadeTopBarElement(eng::Node* element, float from, float to);

    eng::EventToken switchingToken_ = 0, showingToken_ = 0;
};

// The contents of the four menu screens the lead assembles into Screens. Each function builds
// under `parent` (a full-screen UI node, normally the Screen's node), in the theme's look, and
// wires the matching fields of `ui`; buttons call into `ui` or the ScreenController.
namespace WordGameMenusBuilder {

// Title, a Play button ("PlayButton", calls OnMainScreenPlayClicked), a "Worlds" button
// ("WorldsButton", shows "pack"), the watch-video button ("WatchVideoButton", wired as
// watchVideoButton) and the rewards badge ("Addition" with "AdditionText").
void BuildMainScreen(eng::Node* parent, UIController& ui);
// A vertical scroll view ("PackScroll") whose content "PackListContainer" stacks the pack
// entries; wired as packListContainer.
void BuildPackScreen(eng::Node* parent, UIController& ui);
// A grid ("LevelListContainer", 4 columns of level buttons) in a scroll view; wired as
// levelListContainer.
void BuildLevelScreen(eng::Node* parent, UIController& ui);
// A bar pinned to the top ("TopBar"): a back button ("BackButton", ScreenController::Back) and
// the texts "PackText", "CategoryText" and "LevelText"; wired as topBar and the three texts.
// The bar starts hidden (alpha 0), as the home screen shows no bar.
eng::Node* BuildTopBar(eng::Node* parent, UIController& ui);
// Sets the three list templates of `ui` to ListItemTemplates'.
void UseDefaultTemplates(UIController& ui);

} // namespace WordGameMenusBuilder
