/*
 * Confirms a finished purchase or a watched shop video, and pays out the video's coins on OK. The
 * opener writes the preferences first; the template then builds the node tree and fills the
 * dialog's references, and at start the stored option decides the texts. For a video, OK reads the
 * amount back from the label on screen, so that label is both the display and the source of the
 * payment.
 */
#include "monetisation/success_buy_dialog.h"

#include <string>

#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "framework/coin_wallet.h"
#include "framework/dialog_templates.h"
#include "framework/interface_terms.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "monetisation/coin_packs.h"

namespace {

// Does nothing when the reference is empty or the search finds no text, so a dialog with a missing
// part still opens.
void setNodeText(const eng::Ref<eng::Node>& node, const std::string& text) {
    eng::Node* n = node.get();
    if (!n) return;
    if (auto* t = n->getComponentInChildren<eng::ui::Text>(true)) t->setText(text);
}

} // namespace

void SuccessBuyDialog::onStart() {
    Dialog::onStart();
    CheckPurchase();
}

// An option that matches neither a pack nor the video code changes nothing: the coin zone stays
// hidden and no reward is pending.
void SuccessBuyDialog::CheckPurchase() {
    const int32_t option = eng::Prefs::getInt(kBuyOptionKey, 0);
    if (const CoinPack* pack = CoinPacks::ByOption(option)) {
        if (eng::Node* zone = coinsBuyZone.get()) zone->setActive(true);
        setNodeText(coinsAmount, pack->amountText);
        setNodeText(titleDialog, InterfaceTerms::Term("you_have_successfully_bought_title", "Purchase complete!"));
        setNodeText(textDialog, "");
    } else if (option == CoinPacks::kVideoRewardOption) {
        if (eng::Node* zone = coinsBuyZone.get()) zone->setActive(true);
        setNodeText(coinsAmount, std::to_string(eng::Prefs::getInt(kAmountToRewardKey, 0)));
        setNodeText(titleDialog, InterfaceTerms::Term("thank_you_for_watching_title", "Thank you for watching!"));
        setNodeText(textDialog, InterfaceTerms::Term("here_your_reward_title", "Here is your reward"));
        // Only this branch arms the payment; for a pack, OK just closes the dialog.
        willGrabVideoRewardCoins = true;
    }
}

void SuccessBuyDialog::PressOkButton() {
    if (willGrabVideoRewardCoins) {
        // Cleared first: a second tap while the dialog hides must not pay again.
        willGrabVideoRewardCoins = false;
        GrabMoney();
    }
    Close();
}

void SuccessBuyDialog::GrabMoney() {
    const eng::ui::Text* amount = scoreAmountText.get();
    // scoreAmountText is the same label that coinsAmount leads to. With 25 stored as the video
    // amount, the label shows "25" and 25 is paid; a missing label or text that does not parse
    // counts as 0 and pays nothing.
    moneyToAdd = amount ? eng::parseInt(amount->text()).value_or(0) : 0;
    if (moneyToAdd <= 0) return;
    // DataManager::onCreate installs this hook; while it is empty the amount is only logged.
    if (CoinWallet::creditPictureQuiz) CoinWallet::creditPictureQuiz(moneyToAdd);
    else eng::log::info("[SuccessBuyDialog] no picture quiz balance to add the video coins to");
}

eng::Template SuccessBuyDialog::Template() {
    return eng::Template("SuccessBuyDialog", [](eng::Node& root) {
        DialogTemplates::Frame f = DialogTemplates::BuildFrame(root, 860, "Thank you!", true);
        auto* d = DialogTemplates::AddDialog<SuccessBuyDialog>(f);
        d->dialogType = DialogType::SuccessBuy;
        d->titleDialog = f.title;
        d->textDialog = f.message;
        if (eng::Node* message = f.message) UiBuild::Place(message, {0, 150}, {780, 110});

        eng::Node* zone = eng::Node::createUI("CoinsBuyZone", f.panel);
        UiBuild::Place(zone, {0, -20}, {600, 150});
        eng::Node* coin = eng::Node::createUI("Coin", zone);
        UiBuild::Place(coin, {-150, 0}, {120, 120});
        auto* disc = coin->addComponent<eng::ui::Image>();
        disc->setSprite(Theme::Circle());
        disc->setColor(Theme::kCoin);
        disc->raycastTarget = false;
        eng::ui::Text* amount =
            UiBuild::Label(zone, "CoinsAmount", "0", {80, 0}, {320, 130}, Theme::kFontTitle, Theme::kText);
        amount->setFontStyle(eng::ui::FontStyle::Bold);
        d->coinsBuyZone = zone;
        d->coinsAmount = eng::Ref<eng::Node>(&amount->node());
        d->scoreAmountText = amount;
        // Hidden until CheckPurchase recognises the option, so the placeholder "0" does not show.
        zone->setActive(false);

        // Half the panel's height down, then up by the margin and half a button, which leaves the
        // button's lower edge one margin above the panel's.
        const float y = -f.panel->sizeDelta().y / 2 + Theme::kMargin + Theme::kButtonHeight / 2;
        auto* ok = DialogTemplates::AddButton(f.panel, "OkButton", InterfaceTerms::Term("button_ok", "OK"),
                                              Theme::kPrimary, {0, y}, {Theme::kButtonWidth, Theme::kButtonHeight});
        ok->onClick.add(eng::bind(eng::Ref<SuccessBuyDialog>(d), &SuccessBuyDialog::PressOkButton));
    });
}
