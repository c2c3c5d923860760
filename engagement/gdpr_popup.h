#pragma once
// The consent popup behind the start menu's privacy button: what the game's ads do with data,
// with yes and no answers that store nothing (the choice is not kept anywhere) and a back
// button (and the back key) that removes the popup with the quiz's "blup" sound. Its buttons' highlight toggles
// with ChangeColor: a white image loses half its green and blue, any other gets them back.
#include "engine/core/node.h"
#include "engine/ui/selectable.h"

class GDPRpopup : public eng::Component {
    ENG_COMPONENT(GDPRpopup, "GDPRpopup")
public:
    eng::Ref<eng::Node> consent;
    eng::Ref<eng::ui::Button> ads, yes, no, back;

    void onStart() override;
    // The back key answers like the back button.
    void onUpdate() override;

    void ChangeColor(eng::ui::Button* b);
    void HandleADconsent(bool) {}

    // Builds a popup under `parent` (full screen, shown at once); the popup destroys itself on
    // back.
    static GDPRpopup* Build(eng::Node* parent);

private:
    void Remove();
    bool removed_ = false;
};
