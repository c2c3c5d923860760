#pragma once
// Where the rating flow sits in the game: the prompt's controller with the game's settings
// (placed in the start scene), the feedback scene (build index 9: the support mail and the way
// back), the thank-you scene "BadReviewHandlerScene" (the 50-coin review reward), and the word
// game's "rate" screen (the rate card and a rate button).
#include "engine/core/node.h"
#include "framework/screen_controller.h"

class RateBox;

namespace RateScenes {

inline constexpr const char* kRateBoxNodeName = "RateBox";

// The game's settings of the prompt: every third session with a reachable network, shown
// 15 s of game time after the launch and on every fifth completed picture level, published
// from 4 stars, "later" for an hour, asked again after an update.
void Configure(RateBox& box);
// A root "RateBox" with the configured controller; call it from the start scene's builder.
RateBox* AddRateBox();

void BuildRateFeedbackScene();
void BuildThankYouScene();

// The "rate" screen of the word game, for WordGameScene::BuildWith.
void AddRateScreen(eng::Node* canvas, ScreenController& screens);

} // namespace RateScenes
