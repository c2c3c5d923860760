#pragma once
// The win popup of the picture-tasks quiz: the answer, the level's reward and a random
// congratulation, read from the screen that hosts the board (LetterBoardHost). Only the picture
// quiz shows it; it waits here until that module is built and then moves there with its screen.
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/math.h"

class WinPopup : public eng::Component {
    ENG_COMPONENT(WinPopup, "WinPopup")
public:
    eng::Ref<eng::ui::Image> image;
    eng::Ref<eng::ui::Button> continueButton;
    eng::Ref<eng::ui::Text> answer;
    eng::Ref<eng::ui::Text> cost;
    eng::Ref<eng::Node> congratsText; // an object with a text
    eng::Ref<eng::Node> mainTransform;
    std::vector<eng::Vector3> spawnPoints;

    void onStart() override { Initialize(); }
    // Spawn points, the answer in upper case, "+" reward, then WriteCongratsText.
    void Initialize();
    // Shows the localised term "complete_level_<n>_title", n drawn from 1 to 10.
    void WriteCongratsText();
};
