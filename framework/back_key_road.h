#pragma once
// The back key of a scene: one step per press, from the top of what the player sees down.
//
// Order, the first that applies acts and the press ends there:
//   1. a dialog is current: nothing here (the dialog closes itself on the key);
//   2. a popup is showing: its OnBackKey() (a popup that has no back answer ignores the key);
//   3. one of `cards` is active (an overlay such as a shop card): the last such in the list is
//      switched off;
//   4. the scene's screen controller shows a screen other than its home and has somewhere to
//      go back to: ScreenController::Back();
//   5. `backScene` is a scene: it loads behind the fader (SceneIds::kNoIndex: nothing).
//
// One per scene. The scene's own back button does the same as the key by calling Step(), so
// button and key can never disagree; a button that jumps on the key by itself (ButtonGotoScene
// with useKeyCode) must not sit beside it.
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/selectable.h"
#include "framework/scene_ids.h"

class BackKeyRoad : public eng::Component {
    ENG_COMPONENT(BackKeyRoad, "BackKeyRoad")
public:
    std::vector<eng::Ref<eng::Node>> cards;
    int backScene = SceneIds::kNoIndex;

    // One step of the road; false when nothing took it.
    bool Step();

    // The scene's road, ending at `backScene`, taken by the key and by `button` (with the click
    // sound), so the two never disagree.
    static BackKeyRoad* Create(int backScene, eng::ui::Button* button);

    void onUpdate() override;
};
