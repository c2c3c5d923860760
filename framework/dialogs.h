#pragma once
// The framework's own dialogs on the dialog base: the yes/no question and the OK message the
// manager fills in, the quit question, the tile puzzle's pause and level-complete dialogs, the
// level gift that hands out free hints and a dialog with tabs; beside them a tab switcher and a
// radio highlight group for panels.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/dialog.h"
#include "framework/stored_value.h"

// What these dialogs need from code built above the framework (audio, scene loading, the game
// state and the tile puzzle's level runner). The layers that own those fill the slots in; an
// empty slot is skipped (with a warning where something is lost).
struct DialogServices {
    DialogServices() = delete;

    // The default button click.
    static std::function<void()> playButtonSound;
    // Loads a scene by build index, optionally behind the screen fader. Empty: a plain load.
    static std::function<void(int sceneIndex, bool useScreenFader)> loadScene;
    // The tile puzzle's level runner restarting its level in place.
    static std::function<void()> replayLevel;
    // The game state's chosen level and tile-puzzle hint balance.
    static int32_t* chosenLevel;
    static StoredValue<int32_t>* hint;

    // Helpers the dialogs call.
    static void PlayButton();
    static void LoadScene(int sceneIndex, bool useScreenFader);
};

class YesNoDialog : public Dialog {
    ENG_COMPONENT(YesNoDialog, "YesNoDialog")
public:
    std::function<void()> onYesClick;
    std::function<void()> onNoClick;

    virtual void OnYesClick();
    virtual void OnNoClick();
};

class OkDialog : public Dialog {
    ENG_COMPONENT(OkDialog, "OkDialog")
public:
    std::function<void()> onOkClick;

    virtual void OnOkClick();
};

class QuitGameDialog : public YesNoDialog {
    ENG_COMPONENT(QuitGameDialog, "QuitGameDialog")
public:
    // The yes button always quits, whatever listener was given before.
    void onStart() override;
    void Quit();
};

// The scene's way to open the quit question.
class QuitGame : public eng::Component {
    ENG_COMPONENT(QuitGame, "QuitGame")
public:
    static eng::Ref<QuitGame> instance;
    void onCreate() override;
    void ShowConfirmDialog();
};

class PauseDialog : public Dialog {
    ENG_COMPONENT(PauseDialog, "PauseDialog")
public:
    void OnReplayClick();
};

class CompleteDialog : public Dialog {
    ENG_COMPONENT(CompleteDialog, "CompleteDialog")
public:
    static constexpr int32_t kLastLevel = 60;
    void OnReplayClick();
    // The next level's scene, or the scene after the last level.
    void OnNextClick();
};

// The level gift: a closed box that opens on OK and reveals minHint..maxHint free hints.
class GiftDialog : public Dialog {
    ENG_COMPONENT(GiftDialog, "GiftDialog")
public:
    GiftDialog();

    eng::Ref<eng::Node> before;
    eng::Ref<eng::Node> after;
    eng::Ref<eng::Node> oneHint;
    eng::Ref<eng::Node> multipleHints;
    eng::Ref<eng::ui::Text> multipleHintText;
    eng::Ref<eng::ui::Text> multipleHintNumberText;
    eng::Ref<eng::Animator> boxAnimator; // trigger "open"
    int32_t minHint = 1;
    int32_t maxHint = 2;

    static constexpr float kOpenDelay = 1.0f;

    void OnOkDialog();
    // Called by name once the box has had its opening time.
    void OpenBox();
    bool IsOpeningBox() const { return isOpeningBox; }

private:
    bool isOpeningBox = false;
};

// What both tab holders share: the tab lists and the switch. Tab k's content (and, for the
// behaviour, its selection marker) is shown when selected and hidden otherwise.
class TabSet {
public:
    virtual ~TabSet() = default;
    std::vector<eng::Ref<eng::Node>> tabButtons;
    std::vector<eng::Ref<eng::Node>> tabContents;
    std::vector<eng::Ref<eng::Node>> tabNameObjects;
    std::vector<std::string> tabName;

    // Plays the button sound and tells every tab whether it is the chosen one.
    void TabChanged(int index);
    int CurrentTab() const { return currentTab; }

    virtual void TabVisible(int index);
    virtual void TabSelected(int index);
    virtual void TabUnselected(int index);

protected:
    explicit TabSet(const char* owner) : owner_(owner) {}
    int currentTab = 0;
    const char* owner_;
};

class TabDialog : public Dialog, public TabSet {
    ENG_COMPONENT(TabDialog, "TabDialog")
public:
    TabDialog() : TabSet("TabDialog") {}
    // Only a different tab is selected.
    void SetCurrentTab(int index);
};

// The same switcher outside a dialog, with a selection marker per tab.
class TabBehaviour : public eng::Component, public TabSet {
    ENG_COMPONENT(TabBehaviour, "TabBehaviour")
public:
    TabBehaviour() : TabSet("TabBehaviour") {}
    std::vector<eng::Ref<eng::Node>> selectedTabs;

    // The first content that is active by itself becomes the current tab.
    void onStart() override;
    // Always re-selects, also the tab already selected.
    void SetCurrentTab(int index);

    void TabSelected(int index) override;
    void TabUnselected(int index) override;
};

// One highlight per item; the chosen index is stored as an integer in the encrypting layer.
class RadioGroup : public eng::Component {
    ENG_COMPONENT(RadioGroup, "RadioGroup")
public:
    std::vector<eng::Ref<eng::ui::Image>> highlights;
    std::string preferenceKey;

    void onStart() override;
    void OnItemClick(int index);
    void SaveChanged();
    int GetSelectedIndex() const { return selectedIndex; }

private:
    int selectedIndex = 0;
};
