/*
 * Runs the reward as a small state machine: a press starts the count, onUpdate moves one coin a
 * frame between two labels, and the end of the count credits the store and turns the button into
 * the way back.
 */
#include "engagement/review_handler.h"

#include "engine/ui/selectable.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "framework/scene_ids.h"
#include "framework/scene_loader.h"
#include "picturequiz/data_manager.h"

void ReviewHandler::onStart() {
    const eng::ui::Text* label = myBallance.get();
    std::optional<int> shown = label ? eng::parseInt(label->text()) : std::nullopt;
    if (!shown) eng::log::warning("[ReviewHandler] the balance label shows no whole number; counting from 0");
    scoreToAdd = shown.value_or(0);
    infoTosave = LevelInfo(kMoneyEntry, kReward);
}

void ReviewHandler::GrabCoins() {
    if (rewardGrabed) {
        CUtils::LoadScene(SceneIds::kStartMenu, true);
        return;
    }
    startAnimation = true;
    SetGrabInteractable(false);
}

void ReviewHandler::onUpdate() {
    if (!startAnimation) return;
    if (currentScore > scoreToreach) {
        currentScore -= 1;
        scoreToAdd += 1;
        if (eng::ui::Text* t = scoreAmountText.get()) t->setText(std::to_string(currentScore));
        if (eng::ui::Text* t = myBallance.get()) t->setText(std::to_string(scoreToAdd));
    }
    // Tested after the step and not as its alternative, so the frame that reaches the goal also
    // finishes the count.
    if (currentScore <= scoreToreach) {
        startAnimation = false;
        SaveMyMoneyFromRate();
    }
}

void ReviewHandler::SaveMyMoneyFromRate() {
    // The labels only displayed the count; the real balance changes here, in one call. Without a
    // store the button still comes back, so the player can leave.
    if (DataManager* store = DataManager::Instance.get()) {
        store->EarnCoins(kReward);
        store->SaveGameState(infoTosave);
    } else {
        eng::log::error("[ReviewHandler] no data store; the reward is not credited");
    }
    SetGrabInteractable(true);
    if (eng::ui::Text* t = GrabButtonText.get()) t->setText(kBackCaption);
    // From now on GrabCoins takes its first branch, so no second count can start.
    rewardGrabed = !rewardGrabed;
}

void ReviewHandler::SetGrabInteractable(bool on) {
    if (eng::Node* n = GrabButton.get())
        if (auto* b = n->getComponent<eng::ui::Button>()) b->setInteractable(on);
}
