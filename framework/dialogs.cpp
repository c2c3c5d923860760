/*
 * Carries out what the framework's dialogs do when their buttons are tapped, and switches tabs and
 * radio highlights for panels. Sound, scene loading, level replay and the player's saved numbers
 * are reached through the static slots of DialogServices, which higher layers fill in; the code
 * here checks a slot before using it. Button handlers combine their action with the click sound
 * and Close, in an order that differs between dialogs. The gift works in two steps: the tap starts
 * the box animation, and a delayed call reveals and credits the hints.
 */
#include "framework/dialogs.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "framework/dialog_controller.h"
#include "framework/localized_text.h"
#include "framework/scene_ids.h"

std::function<void()> DialogServices::playButtonSound;
std::function<void(int, bool)> DialogServices::loadScene;
std::function<void()> DialogServices::replayLevel;
// This pointer and the one below are not owned here; whoever sets them must keep the target alive
// or clear the slot.
int32_t* DialogServices::chosenLevel = nullptr;
StoredValue<int32_t>* DialogServices::hint = nullptr;

eng::Ref<QuitGame> QuitGame::instance;

namespace {
// The constant exists only so that its initialiser registers the reset hook at program start; the
// comma expression then yields true.
const bool kResetRegistered = (eng::onReset([] { QuitGame::instance.reset(); }), true);

void setActive(const eng::Ref<eng::Node>& n, bool on) {
    if (eng::Node* p = n.get()) p->setActive(on);
}
} // namespace

void DialogServices::PlayButton() {
    if (playButtonSound) playButtonSound();
}

void DialogServices::LoadScene(int sceneIndex, bool useScreenFader) {
    if (loadScene) {
        loadScene(sceneIndex, useScreenFader);
        return;
    }
    // The plain load has no fader, so useScreenFader is ignored on this path.
    if (eng::Engine* e = eng::Engine::current()) e->loadScene(sceneIndex);
}

// ---- yes/no, OK, quit ----

void YesNoDialog::OnYesClick() {
    // The listener runs before Close, so this dialog is still open while it does its work.
    if (onYesClick) onYesClick();
    DialogServices::PlayButton();
    Close();
}

void YesNoDialog::OnNoClick() {
    if (onNoClick) onNoClick();
    DialogServices::PlayButton();
    Close();
}

void OkDialog::OnOkClick() {
    // The click is played on both sides of the listener, so it is heard twice, overlapping.
    DialogServices::PlayButton();
    if (onOkClick) onOkClick();
    DialogServices::PlayButton();
    Close();
}

void QuitGameDialog::onStart() {
    YesNoDialog::onStart();
    onYesClick = eng::bind(eng::Ref<QuitGameDialog>(this), &QuitGameDialog::Quit);
}

void QuitGameDialog::Quit() { eng::App::quit(); }

void QuitGame::onCreate() { instance = this; }

void QuitGame::ShowConfirmDialog() {
    DialogController* dc = DialogController::instance.get();
    if (!dc) {
        eng::log::warning("QuitGame: no dialog manager in the scene");
        return;
    }
    dc->ShowDialog(DialogType::QuitGame, DialogShow::REPLACE_CURRENT);
}

// ---- tile-puzzle dialogs ----

namespace {
void replayLevel() {
    if (DialogServices::replayLevel)
        DialogServices::replayLevel();
    else
        eng::log::warning("Dialog: no level runner to replay");
}
} // namespace

void PauseDialog::OnReplayClick() {
    Close();
    DialogServices::PlayButton();
    replayLevel();
}

void CompleteDialog::OnReplayClick() {
    Close();
    DialogServices::PlayButton();
    replayLevel();
}

void CompleteDialog::OnNextClick() {
    Close();
    DialogServices::PlayButton();
    int32_t* level = DialogServices::chosenLevel;
    if (!level) {
        eng::log::warning("CompleteDialog: no chosen level to advance");
        return;
    }
    // Level 59 becomes 60 and leads to the level selection; level 60 is left as it is and leads to
    // the picture level. The increment writes straight into the game state behind the pointer.
    if (*level == kLastLevel) {
        DialogServices::LoadScene(SceneIds::kPictureLevel, true);
    } else {
        ++*level;
        DialogServices::LoadScene(SceneIds::kLevelSelection, true);
    }
}

// ---- level gift ----

GiftDialog::GiftDialog() { registerCall("OpenBox", &GiftDialog::OpenBox); }

void GiftDialog::OnOkDialog() {
    // The flag is never cleared, so further taps cannot schedule a second OpenBox and credit the
    // hints twice.
    if (isOpeningBox) return;
    isOpeningBox = true;
    if (eng::Animator* a = boxAnimator.get()) a->setTrigger("open");
    // The name must match the one registered in the constructor. The delay equals the length of
    // the box's opening clip.
    invoke("OpenBox", kOpenDelay);
}

void GiftDialog::OpenBox() {
    setActive(before, false);
    setActive(after, true);
    // Both ends included; the shared generator's integer range excludes its upper end.
    int32_t n = minHint;
    // With the defaults 1 and 2 the call is range(1, 3), which gives 1 or 2. When maxHint is not
    // above minHint the result is minHint. The sum is done in 64 bits so that adding 1 to the
    // largest int cannot overflow.
    if (maxHint > minHint) {
        int64_t upper = int64_t(maxHint) + 1;
        if (upper > std::numeric_limits<int>::max()) upper = std::numeric_limits<int>::max();
        n = eng::Random::range(minHint, int(upper));
    }
    if (n < 2) {
        setActive(multipleHints, false);
        setActive(oneHint, true);
    } else {
        setActive(multipleHints, true);
        setActive(oneHint, false);
        if (auto* t = multipleHintText.get()) {
            // The sentence keeps its number through a language change while the dialog shows.
            auto* lt = t->getComponent<LocalizedText>();
            // The template makes this label without a term, so the first reveal attaches one.
            // Refresh has to follow the new argument for the number to appear in the text.
            if (!lt) lt = LocalizedText::Attach(t->node(), "gift_many_hints", "Congratulations! You got {0} hints");
            lt->argument = std::to_string(n);
            lt->Refresh();
        }
        if (auto* t = multipleHintNumberText.get()) t->setText(std::to_string(n) + " x");
    }
    if (DialogServices::hint)
        DialogServices::hint->ChangeValue(n);
    else
        eng::log::warning("GiftDialog: no hint balance to credit " + std::to_string(n) + " hints to");
}

// ---- tabs ----

namespace {
// Tab k's entry of a list, or none (with a warning) when the list is too short.
eng::Node* entry(const std::vector<eng::Ref<eng::Node>>& list, int k, const char* owner, const char* what) {
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (k < 0 || size_t(k) >= list.size()) {
        eng::log::warning(std::string(owner) + ": no " + what + " for tab " + std::to_string(k));
        return nullptr;
    }
    return list[size_t(k)].get();
}

} // namespace

void TabSet::TabChanged(int index) {
    DialogServices::PlayButton();
    currentTab = index;
    // The number of buttons decides how many tabs are visited. With three buttons and index 1,
    // tabs 0 and 2 are unselected and tab 1 is selected; an index outside the range unselects them
    // all.
    for (int k = 0; k < int(tabButtons.size()); ++k) {
        TabVisible(k);
        if (k == index)
            TabSelected(index);
        else
            TabUnselected(k);
    }
}

void TabSet::TabVisible(int) {}

void TabSet::TabSelected(int index) {
    if (eng::Node* n = entry(tabContents, index, owner_, "content")) n->setActive(true);
}

void TabSet::TabUnselected(int index) {
    if (eng::Node* n = entry(tabContents, index, owner_, "content")) n->setActive(false);
}

void TabDialog::SetCurrentTab(int index) {
    // currentTab starts at 0, so asking a fresh dialog for tab 0 does nothing, not even the sound.
    if (index != currentTab) TabChanged(index);
}

void TabBehaviour::onStart() {
    for (size_t k = 0; k < tabContents.size(); ++k)
        if (eng::Node* n = tabContents[k].get(); n && n->activeSelf()) {
            // Only the number is recorded; TabChanged is not called, so no sound plays and the
            // markers stay as they were set up.
            currentTab = int(k);
            return;
        }
}

void TabBehaviour::SetCurrentTab(int index) { TabChanged(index); }

void TabBehaviour::TabSelected(int index) {
    TabSet::TabSelected(index);
    if (eng::Node* n = entry(selectedTabs, index, "TabBehaviour", "selection marker")) n->setActive(true);
}

void TabBehaviour::TabUnselected(int index) {
    TabSet::TabUnselected(index);
    if (eng::Node* n = entry(selectedTabs, index, "TabBehaviour", "selection marker")) n->setActive(false);
}

// ---- radio group ----

void RadioGroup::onStart() { OnItemClick(eng::SecurePrefs::getInt(preferenceKey, 0)); }

void RadioGroup::OnItemClick(int index) {
    // An index outside the items highlights nothing and still counts as the choice.
    for (size_t k = 0; k < highlights.size(); ++k)
        if (eng::ui::Image* img = highlights[k].get()) img->node().setActive(int(k) == index);
    selectedIndex = index;
}

// A click changes only the highlight and the index in memory; the choice is stored when this is
// called.
void RadioGroup::SaveChanged() { eng::SecurePrefs::setInt(preferenceKey, selectedIndex); }
