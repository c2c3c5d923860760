/*
 * Turns a button press into a visible shop panel when one is linked.
 */
#include "monetisation/shop_to_open.h"

#include "engine/util/log.h"

void ShopToOpen::OpenShop() {
    if (eng::Node* shop = Shop.get())
        shop->setActive(true);
    else
        eng::log::warning("[ShopToOpen] no shop panel to open");
}
