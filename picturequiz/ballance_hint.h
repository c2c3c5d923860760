#pragma once
// A marker the picture's object may carry; it holds nothing and does nothing.
#include "engine/core/node.h"

class BallanceHint : public eng::Component {
    ENG_COMPONENT(BallanceHint, "PictureQuiz.BallanceHint")
};
