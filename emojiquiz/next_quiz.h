#pragma once
// The emoji quiz's level reloader: one object kept across scene loads that puts the camera back
// and loads the current scene again.
//
// Rules:
//   one     - when created, its object is kept across loads; a NextQuiz created while another
//             one lives (its scene entered again) destroys its own object, so the first stays
//             the only one.
//   reload  - nextQuizScene puts "Main Camera" at (0, 0, -10) and loads the active scene again
//             by its name (at the end of the frame). Nothing in the code calls it; the scene
//             binds it.
#include "engine/core/node.h"
#include "engine/util/math.h"

class NextQuiz : public eng::Component {
    ENG_COMPONENT(NextQuiz, "EmojiQuiz.NextQuiz")
public:
    static inline const eng::Vector3 kCameraHome{0, 0, -10};

    void nextQuizScene();

    void onCreate() override;
};
