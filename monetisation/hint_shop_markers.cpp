/*
 * Both components act once, at start, on their own node; IAPProductButton does nothing without a
 * Button.
 */
#include "monetisation/hint_shop_markers.h"

#include "engine/ui/selectable.h"

void IAPObject::onStart() { node().setActive(false); }

void IAPProductButton::onStart() {
    if (auto* b = node().getComponent<eng::ui::Button>()) {
        b->onClick.add([] {});
        b->setInteractable(false);
    }
}
