#pragma once
// The game's look in one place: colours, corner radius, font sizes and the generated sprites
// (rounded rectangles for panels and buttons, circles for dots and badges), so every screen
// built in code looks like the same game.
#include "engine/render/sprite.h"
#include "engine/util/math.h"

namespace Theme {

// Palette: a warm, friendly look on a deep teal background.
inline constexpr eng::Color kBackground{0.07f, 0.26f, 0.31f, 1};
inline constexpr eng::Color kBackgroundLight{0.12f, 0.38f, 0.43f, 1};
inline constexpr eng::Color kPanel{0.98f, 0.96f, 0.91f, 1};
inline constexpr eng::Color kPanelShade{0.88f, 0.84f, 0.76f, 1};
inline constexpr eng::Color kPrimary{0.98f, 0.62f, 0.16f, 1};   // main buttons
inline constexpr eng::Color kSecondary{0.26f, 0.63f, 0.78f, 1}; // other buttons
inline constexpr eng::Color kPositive{0.36f, 0.72f, 0.33f, 1};
inline constexpr eng::Color kNegative{0.86f, 0.30f, 0.27f, 1};
inline constexpr eng::Color kLocked{0.55f, 0.57f, 0.60f, 1};
inline constexpr eng::Color kText{0.20f, 0.16f, 0.13f, 1};
inline constexpr eng::Color kTextOnColour{1, 1, 1, 1};
inline constexpr eng::Color kDim{0, 0, 0, 0.55f};                // behind dialogs
inline constexpr eng::Color kCoin{1.0f, 0.80f, 0.20f, 1};

// Sizes in UI units of the 1080x1920 design area.
inline constexpr float kCornerRadius = 36;
inline constexpr float kButtonHeight = 150;
inline constexpr float kButtonWidth = 520;
inline constexpr float kDialogWidth = 900;
inline constexpr float kMargin = 48;
inline constexpr int kFontTitle = 72;
inline constexpr int kFontHeading = 56;
inline constexpr int kFontBody = 44;
inline constexpr int kFontButton = 50;
inline constexpr int kFontSmall = 34;

// A white rounded rectangle (tinted by the image colour) with a 9-slice border of the radius,
// so one sprite serves every panel and button size. Made once and shared.
eng::SpritePtr RoundedRect();
// A white anti-aliased disc.
eng::SpritePtr Circle();
// A soft drop-shadow version of the rounded rectangle.
eng::SpritePtr Shadow();

// The same pixels as a texture, for tests and tools.
eng::TexturePtr MakeRoundedRectTexture(int size, int radius, float feather);

} // namespace Theme
