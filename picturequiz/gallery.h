#pragma once
// The gallery of a finished picture set: one picture at a time with its answer, its reward and
// its number, paged by two arrows. The back button and the back key destroy it.
//
// Rules:
//   - Pictures are the resources "<set name>/<n>", n counted from 1; a missing one logs and
//     leaves the picture empty.
//   - The arrows stop at the first and the last picture; each move plays "blup".
//   - The reward reads "+" and the level's coins, or the store's default win coins for a level
//     worth 0.
//   - It runs after the menu's back-key step (priority 20), so one press closes only it.
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "picturequiz/task_records.h"

class Gallery : public eng::Component {
    ENG_COMPONENT(Gallery, "Gallery")
    ENG_PRIORITY(20)
public:
    eng::Ref<eng::ui::Button> back, arrowRight, arrowLeft;
    eng::Ref<eng::ui::Image> image;
    eng::Ref<eng::ui::Text> directory, task, reward, number;

    int counter = 0;
    std::string dirName;
    std::vector<TaskExample> levelsData;
    eng::SpritePtr newSprite;

    void OnStart(const std::string& dirName);
    // Shows the level at `counter` (the argument is not used).
    void SetValues(int taskNumber = 0);
    void OnArrowRight();
    void OnArrowLeft();
    void Close();

    void onUpdate() override;

    // The picture of level `n` (from 1) of a set; none (with a log) when it is missing.
    static eng::SpritePtr LevelPicture(const std::string& dirName, int n);
};
