#pragma once
// Small components that adapt single elements of a screen to the device: pinning at a margin
// from an edge of the UI camera's fitted area, keeping inside a box, sizing from the screen's
// aspect within design limits, the bars that fill the visible area outside the fitted area,
// fixed nudges for tall phones and tablets, and a background picked by the player's level.
// Nothing calls them; each works from its own callbacks.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/util/math.h"

// Pins its object at a fixed world distance from edges of the fitted design area, once at start.
// With both left and right (or top and bottom) set, the second one wins.
class MarginObject : public eng::Component {
    ENG_COMPONENT(MarginObject, "MarginObject")
public:
    bool isMarginLeft = false, isMarginRight = false, isMarginTop = false, isMarginBottom = false;
    float marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0; // world units

    void onStart() override;
};

// Keeps its object's world x and y inside a box every frame, after the other per-frame work.
class LimitPosition : public eng::Component {
    ENG_COMPONENT(LimitPosition, "LimitPosition")
    ENG_PRIORITY(1000000)
public:
    eng::Vector2 maxXAndY, minXAndY; // world units

    void onLateUpdate() override;

private:
    bool warned_ = false;
};

// Sizes its own element every frame from the screen's aspect, kept within design limits.
class LimitRectSize : public eng::Component {
    ENG_COMPONENT(LimitRectSize, "LimitRectSize")
public:
    bool landscape = false;
    int32_t matchWidthHeight = 0; // 0 keeps the width, anything else the height
    float minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0; // virtual pixels
    float aspect = 0, minAspect = 0, maxAspect = 0;
    bool matchWidth = false;
    float width = 0, height = 0; // the last size set
    eng::Ref<eng::Node> rectTransform;

    void onStart() override;
    void onUpdate() override;

private:
    bool warned_ = false;
};

// The bars that fill the visible area outside the fitted design area of the UI camera.
class Cover : public eng::Component {
    ENG_COMPONENT(Cover, "Cover")
public:
    // A bar narrower than the gap takes the gap; otherwise it is widened to these, so a bar
    // that has been sized once stays generous when the gap shrinks.
    static constexpr float kPortraitBarWidth = 800, kLandscapeBarWidth = 400;
    static constexpr float kPortraitBarHeight = 400, kLandscapeBarHeight = 800;

    eng::Ref<eng::Node> left, right, above, below;

    void UpdateCover();

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::EventToken loadedToken_ = 0;
};

// Fixed moves of named elements on tall phones (longer ÷ shorter side ≥ 2.11) and on
// tablet-shaped screens, made once at start.
struct ScreenShape {
    static constexpr float kTall = 2.11f, kTablet = 1.67f, kPhone = 2.02f;
    // The screen's longer side ÷ its shorter side; false (with a warning) for an empty screen.
    static bool Ratio(const char* who, float& r);
};

class Header_X_Handler : public eng::Component {
    ENG_COMPONENT(Header_X_Handler, "Header_X_Handler")
public:
    eng::Ref<eng::Node> TopBar, Coins, TopZone, World_Choose_Rect, Level_Choose_Rect, again_button,
        progressBar_completeLevel, ImageZone, LettersFieldZone, HintsPhoneZone, HintsPadZone;

    void onStart() override;
};

class GameScene_X_Handler : public eng::Component {
    ENG_COMPONENT(GameScene_X_Handler, "GameScene_X_Handler")
public:
    eng::Ref<eng::Node> header, shadow, level, task, hints_buttons, letterFields, letters;

    void onStart() override;
};

class Settings_X_Handler : public eng::Component {
    ENG_COMPONENT(Settings_X_Handler, "Settings_X_Handler")
public:
    eng::Ref<eng::Node> header, header_shadow, soundButton, infoButton;

    void onStart() override;
};

class Rate_X_Handler : public eng::Component {
    ENG_COMPONENT(Rate_X_Handler, "Rate_X_Handler")
public:
    eng::Ref<eng::Node> header;

    void onStart() override;
};

// Shows the background picture of the player's current level band, once at start.
class BackgroundChanger : public eng::Component {
    ENG_COMPONENT(BackgroundChanger, "BackgroundChanger")
public:
    eng::Ref<eng::ui::Image> image;
    std::vector<eng::SpritePtr> sprites;
    std::vector<int32_t> levelIndexes; // ascending level thresholds, one per picture

    // The last i with level ≥ levelIndexes[i]; 0 when none is at or below the level.
    int GetLevelIndex(int32_t level) const;

    void onStart() override;
};
