#pragma once
// The picture level's back key. While the win panel shows, the key goes on as the panel's next
// button does (leaving the solved level by the back road would skip its unlock); otherwise it
// takes the scene's back road (`road`, which the key does not drive itself).
#include "engine/core/node.h"
#include "framework/back_key_road.h"

class LevelBackKey : public eng::Component {
    ENG_COMPONENT(LevelBackKey, "LevelBackKey")
public:
    eng::Ref<BackKeyRoad> road;
    eng::Ref<eng::Node> winPanel;

    void onUpdate() override;
};
