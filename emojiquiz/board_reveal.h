#pragma once
// The letter board behind the emoji start menu. The board is drawn on a screen canvas, which
// would paint over the world-space menu, so it is kept transparent and untouchable while the
// menu shows; when the camera's pan to the board ends (the clip "nextQuiz" calls "ShowBoard" on
// the camera) it fades in over `fadeSeconds` and takes taps again.
#include "engine/core/node.h"
#include "engine/core/routine.h"

class BoardReveal : public eng::Component {
    ENG_COMPONENT(BoardReveal, "EmojiQuiz.BoardReveal")
public:
    static constexpr const char* kShowCall = "ShowBoard";

    eng::Ref<eng::Node> board;
    float fadeSeconds = 0.25f;

    void ShowBoard();
    bool shown() const { return shown_; }

    void onCreate() override;

private:
    eng::Routine FadeIn();
    bool shown_ = false;
};
