#pragma once
// The image-text reveal mode: the level's caption is shown with the picture.
//
// Rules: OnStart shows `textArea` and writes the level manager's caption into `text` (an empty
// caption shows the area with no text). Missing references are skipped.
#include "engine/core/node.h"
#include "engine/ui/text.h"

class ImageTextManager : public eng::Component {
    ENG_COMPONENT(ImageTextManager, "PictureQuiz.ImageTextManager")
public:
    eng::Ref<eng::Node> textArea;
    eng::Ref<eng::ui::Text> text;

    void OnStart();
};
