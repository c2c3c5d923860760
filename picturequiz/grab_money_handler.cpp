/*
 * Pays out a reward whose amount is read from its label, then plays the count. GrabMoney checks
 * both labels and fills `moneyToAdd` and `infoTosave`, which SaveMyMoney hands to the store in the
 * same call. onUpdate afterwards moves only the two label counters, so cutting the animation short
 * does not change what was credited.
 */
#include "picturequiz/grab_money_handler.h"

#include <optional>

#include "engine/storage/prefs.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "picturequiz/data_manager.h"

namespace {

// Keeps "no number" apart from a real 0, which LabelNumber cannot do because it returns 0 for
// both.
std::optional<int> labelValue(const eng::ui::Text* label) {
    if (!label) return std::nullopt;
    return eng::parseInt(label->text());
}

} // namespace

int GrabMoneyHandler::LabelNumber(const eng::ui::Text* label, const char* what) {
    if (std::optional<int> v = labelValue(label)) return *v;
    eng::log::warning(std::string("[GrabMoneyHandler] the ") + what + " label holds no whole number: " +
                      (label ? "\"" + label->text() + "\"" : std::string("no label")));
    return 0;
}

void GrabMoneyHandler::GrabMoney() {
    if (rewardGrabed) return; // paid already
    eng::Node* balanceNode = eng::findByName(kBalanceName);
    myBallance = balanceNode ? balanceNode->getComponent<eng::ui::Text>() : nullptr;
    // Both labels are tested first but read through LabelNumber before the return, so each bad
    // label gets its log line. `rewardGrabed` is still false then, and a later press can try
    // again.
    const bool readable = labelValue(scoreAmountText.get()) && labelValue(myBallance.get());
    const int r = LabelNumber(scoreAmountText.get(), "reward");
    const int shown = LabelNumber(myBallance.get(), "balance");
    if (!readable) return;

    moneyToAdd = r;
    currentScore = r;
    scoreToAdd = shown;
    infoTosave = LevelInfo(kMoneyEntry, r);
    rewardGrabed = true;
    startAnimation = true;
    if (eng::Node* b = GrabButton.get())
        if (auto* button = b->getComponent<eng::ui::Button>()) button->setInteractable(false);
    RefreshGrabedAcAmount();
    SaveMyMoney();
}

void GrabMoneyHandler::RefreshGrabedAcAmount() {
    const int previous = eng::Prefs::getInt(kNotGrabbedKey, 0);
    eng::log::info("1previousValue is " + std::to_string(previous));
    // Counts down but stops at zero: 3 becomes 2, while 0 or a negative stored value becomes 0.
    const int next = previous > 0 ? previous - 1 : 0;
    eng::log::info("2 previousValue is " + std::to_string(next));
    eng::Prefs::setInt(kNotGrabbedKey, next);
    eng::log::info("NoGrabedAc is " + std::to_string(eng::Prefs::getInt(kNotGrabbedKey, 0)));
}

void GrabMoneyHandler::SaveMyMoney() {
    DataManager* store = DataManager::Instance.get();
    if (!store) {
        eng::log::warning("[GrabMoneyHandler] no data store; the reward is not saved");
        return;
    }
    store->EarnCoins(moneyToAdd);
    store->SaveGameState(infoTosave);
}

void GrabMoneyHandler::onUpdate() {
    if (!startAnimation) return;
    // With reward 3, balance 50 and target 0, successive frames show 2 and 51, 1 and 52, 0 and 53;
    // the check below ends the count in that third frame.
    if (scoreToreach < currentScore) {
        --currentScore;
        ++scoreToAdd;
        if (eng::ui::Text* t = scoreAmountText.get()) t->setText(std::to_string(currentScore));
        if (eng::ui::Text* t = myBallance.get()) t->setText(std::to_string(scoreToAdd));
    }
    // A target at or above the reward ends the count at once.
    if (currentScore <= scoreToreach) startAnimation = false;
}
