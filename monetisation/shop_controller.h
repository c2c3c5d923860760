#pragma once
// The link to the store service. The first shop controller of a run registers the five coin
// packs as consumables and starts the store with itself as listener; once the store is ready it
// stays ready for the run (later shop controllers find it so and register nothing), and each
// pack's localised price is kept in its price key. A shop controller also puts the success
// dialog's template into its scene's dialog manager when it starts.
//
// A completed purchase of a pack, on the main thread:
//   1. "buyOption" = the pack's number;
//   2. the coins go to the running game's wallet (its counter shows them). With no game running
//      (the shop of the world map) they are added to the word game's saved balance; if that
//      cannot be written the purchase is left pending, so the store delivers it again at the
//      next start instead of losing it;
//   3. the success dialog opens, replacing any dialog that shows;
//   4. the purchase is reported complete (consumed).
// A product id that is not a pack credits nothing and is still reported complete.
#include <string>

#include "engine/core/node.h"

class ShopController : public eng::Component {
    ENG_COMPONENT(ShopController, "ShopController")
public:
    // The last shop controller that started.
    static eng::Ref<ShopController> instanse;

    void onStart() override;

    static bool IsInitialized();
    void BuyProductID(const std::string& productId);
};
