/*
 * Builds the hint shop dialog and carries out a purchase in it. ShopTemplate lays out one row per
 * default offer and records the row's texts in the dialog; when the dialog starts, it fills them
 * from the current Purchaser's table, and a click looks the offer up in that same table. Rows and
 * offers are matched by index alone, so iapItems has to keep the order of DefaultItems for a
 * button to sell what its row shows.
 */
#include "monetisation/hint_shop.h"

#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "framework/dialog_templates.h"
#include "framework/dialogs.h"
#include "framework/localized_text.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

eng::Ref<Purchaser> Purchaser::instance;

namespace {
const bool kResetRegistered = (eng::onReset([] { Purchaser::instance.reset(); }), true);
}

std::vector<IAPItem> Purchaser::DefaultItems() {
    using P = IAPItem::PType;
    return {
        {"hints_5", P::Consumable, 0.99f, 5},
        {"hints_15", P::Consumable, 1.99f, 15},
        {"hints_40", P::Consumable, 3.99f, 40},
    };
}

void Purchaser::onCreate() { instance = this; }

void Purchaser::onDestroy() {
    // A newer Purchaser may already have taken over the static reference, so only the one it still
    // points to clears it.
    if (instance.get() == this) instance.reset();
}

void ShopDialog::onStart() {
    Dialog::onStart();
    Purchaser* p = Purchaser::instance.get();
    // Stands in for the table when there is no Purchaser: both loops then end at once and the
    // texts stay as built. It is a named local because items is a reference and needs an object
    // that outlives the loops.
    const std::vector<IAPItem> none;
    const std::vector<IAPItem>& items = p ? p->iapItems : none;
    for (size_t i = 0; i < numHintTexts.size() && i < items.size(); ++i)
        if (auto* t = numHintTexts[i].get()) {
            // A LocalizedText already on the node is reused, so the text never gets a second one
            // here; the count is passed as its argument, which fills the {0} of the term.
            auto* lt = t->getComponent<LocalizedText>();
            if (!lt) lt = LocalizedText::Attach(t->node(), "hint_count", "{0} hints");
            lt->argument = std::to_string(items[i].value);
            lt->Refresh();
        }
    for (size_t i = 0; i < priceTexts.size() && i < items.size(); ++i)
        if (auto* t = priceTexts[i].get()) t->setText(eng::formatG7(items[i].price) + "$");
}

void ShopDialog::OnBuyProduct(int index) {
    Purchaser* p = Purchaser::instance.get();
    // The sign is tested before the cast, since -1 as a size_t would become a huge number.
    if (!p || index < 0 || size_t(index) >= p->iapItems.size()) {
        eng::log::error("ShopDialog: no offer " + std::to_string(index));
        return;
    }
    const IAPItem& item = p->iapItems[size_t(index)];
    // Checked before the click sound and any change, so a missing balance leaves the dialog open
    // and untouched.
    StoredValue<int32_t>* hint = DialogServices::hint;
    if (!hint) {
        eng::log::error("ShopDialog: no hint balance to credit " + item.productID + " to");
        return;
    }
    DialogServices::PlayButton();
    // An offer never takes hints away, and a balance that somehow went below zero starts from 0.
    if (hint->GetValue() < 0) hint->SetValue(0);
    // With -3 stored, the 5-hint offer ends at 5 rather than 2. An offer of 0 hints or fewer adds
    // nothing, yet the dialog still closes.
    if (item.value > 0) hint->ChangeValue(item.value);
    eng::log::info("ShopDialog: " + item.productID + " gave " + std::to_string(item.value) + " hints");
    Close();
}

namespace HintShop {

eng::Template ShopTemplate() {
    return eng::Template("ShopDialog", [](eng::Node& root) {
        const std::vector<IAPItem> items = Purchaser::DefaultItems();
        // Each row takes 200 units. Three offers give a height of 880, so the rows sit at y = 185,
        // -15 and -215.
        const float height = 280 + 200 * float(items.size());
        DialogTemplates::Frame f = DialogTemplates::BuildFrame(root, height, "Hint shop", false);
        DialogTemplates::TermTitle(f, "hint_shop_title", "Hint shop");
        auto* d = DialogTemplates::AddDialog<ShopDialog>(f);
        const float inner = Theme::kDialogWidth - 2 * Theme::kMargin;
        // The first row starts below the title, which is one line of the title font.
        float y = height / 2 - 255;
        for (size_t i = 0; i < items.size(); ++i, y -= 200) {
            eng::Node* row = f.panel->createUIChild("Offer" + std::to_string(i));
            UiBuild::Place(row, {0, y}, {inner, 170});
            UiBuild::AddPanel(row, Theme::kPanelShade)->raycastTarget = false;
            auto* count = DialogTemplates::AddText(row, "NumHints", "", Theme::kFontHeading, {-inner / 2 + 170, 0},
                                                   {300, 100}, Theme::kText);
            count->setFontStyle(eng::ui::FontStyle::Bold);
            count->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
            auto* price = DialogTemplates::AddText(row, "Price", "", Theme::kFontBody, {20, 0}, {200, 100}, Theme::kText);
            // Both lists grow once per row, which keeps position i in them equal to offer i, as
            // onStart and the click handler expect.
            d->numHintTexts.emplace_back(count);
            d->priceTexts.emplace_back(price);
            auto* buy = DialogTemplates::TermButton(row, "BuyButton", "button_buy", "Buy", Theme::kPositive,
                                                    {inner / 2 - 140, 0}, {240, 120});
            // The handler holds a Ref and tests it on each click, so it does not rely on a raw
            // pointer to the dialog staying valid.
            eng::Ref<ShopDialog> ref(d);
            const int index = int(i);
            buy->onClick.add([ref, index] {
                if (ShopDialog* s = ref.get()) s->OnBuyProduct(index);
            });
        }
        DialogTemplates::AddCloseButton(f);
    });
}

} // namespace HintShop
