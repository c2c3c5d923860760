#pragma once
// Two markers of the word-game layer that switch purchase controls off while the store sells
// nothing there: IAPObject hides its object when it starts; IAPProductButton leaves its button
// in place but makes it non-interactive (its click does nothing).
#include "engine/core/node.h"

class IAPObject : public eng::Component {
    ENG_COMPONENT(IAPObject, "Monetisation.IAPObject")
public:
    void onStart() override;
};

class IAPProductButton : public eng::Component {
    ENG_COMPONENT(IAPProductButton, "Monetisation.IAPProductButton")
public:
    void onStart() override;
};
