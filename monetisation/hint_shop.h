#pragma once
// The tile puzzle's hint shop: the offer table (`Purchaser`, a scene component) and the shop
// dialog that lists it. The store is simulated: choosing an offer asks for no payment and
// credits its hints to the stored hint balance ("hint") at once.
//
// The dialog fills its texts once, when it starts: text i shows offer i's hint count in the
// term "hint_count" ("5 hints" in English, following language changes), price text i its price
// in the general number format followed by "$"; a text without an offer keeps what it shows.
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "framework/dialog.h"

struct IAPItem {
    enum class PType { Consumable, NonConsumable, Subscription };
    std::string productID;
    PType productType = PType::Consumable;
    float price = 0;  // dollars
    int value = 0;    // hints
};

class Purchaser : public eng::Component {
    ENG_COMPONENT(Purchaser, "Monetisation.Purchaser")
public:
    static eng::Ref<Purchaser> instance;

    std::vector<IAPItem> iapItems;
    bool isEnable = true;

    // The offers the puzzle scene sells.
    static std::vector<IAPItem> DefaultItems();

    void onCreate() override;
    void onDestroy() override;
};

class ShopDialog : public Dialog {
    ENG_COMPONENT(ShopDialog, "Monetisation.ShopDialog")
public:
    std::vector<eng::Ref<eng::ui::Text>> numHintTexts;
    std::vector<eng::Ref<eng::ui::Text>> priceTexts;

    void onStart() override;
    // Credits offer `index`'s hints and closes; an index without an offer logs and changes
    // nothing.
    void OnBuyProduct(int index);
};

namespace HintShop {
// The template of the Shop dialog: one row per default offer with its count, price and a buy
// button, and the close button.
eng::Template ShopTemplate();
} // namespace HintShop
