#pragma once
// The world selection screen: six world buttons that fade in one after another, a locked
// picture on every world the player's progress has not opened yet, the number of passed levels
// on each button, and the road on from a tap (world 1 to its bridge screen, an open world to its
// level list, a locked one to the locked-world screen). A shop button opens the shop canvas.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "framework/base_controller.h"

// Which world the progress count opens. World 1 is always open; world k (2 to 6) opens once the
// plain integer preference "TP" reaches its threshold. The locked-world screen shows the same
// threshold as the amount the world needs.
namespace WorldTable {

struct World {
    int32_t number;
    int32_t threshold; // "TP" needed; 0 for the world that is always open
};

inline constexpr int kWorldCount = 6;
inline constexpr std::array<World, kWorldCount> kWorlds{{{1, 0}, {2, 5}, {3, 50}, {4, 90}, {5, 120}, {6, 165}}};

inline constexpr const char* kProgressKey = "TP";
inline constexpr const char* kLockedWorldKey = "lockedWorld";

// The running count of first-time level completions (absent reads 0).
int32_t Progress();
// The world's threshold; none for a number outside 1 to 6.
std::optional<int32_t> Threshold(int32_t world);
// Open at or above the threshold; a number outside the table is never open.
bool IsOpen(int32_t world, int32_t progress);
// The world whose threshold is exactly `amount` among worlds 2 to 6; none otherwise.
std::optional<int32_t> WorldForAmount(int32_t amount);

} // namespace WorldTable

// Localised names of the shell's screens (terms through InterfaceTerms).
namespace ShellText {

// "select_world_name_<k>_title" for worlds 1 to 5; the table has no name for world 6, so it and
// any other number read "world_number_title" with the number ("World <k>" in English).
std::string WorldName(int32_t world);
// The same name on a node's text, kept in the current language from then on.
void ShowWorldName(eng::Node& node, int32_t world);

} // namespace ShellText

class WorldController : public BaseController {
    ENG_COMPONENT(WorldController, "WorldController")
public:
    static constexpr const char* kFadeState = "FadeWorldButton";
    static constexpr const char* kLockedSpriteName = "select_world_0";
    // Delay of the fade of world button k (index k - 1) after the screen starts.
    static constexpr std::array<float, WorldTable::kWorldCount> kFadeDelays{0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.33f};

    // The six world buttons in world order; each carries an image and an animator.
    eng::Ref<eng::Node> world1, world2, world3, world4, world5, world6;

    // Starts the six fade routines, in order 1 to 6.
    void LaunchFadeAnimation();
    // The picture of a locked world: the resource "select_world_0" when the build ships one,
    // otherwise the generated locked picture under the same name.
    static eng::SpritePtr LockedSprite();

    eng::Ref<eng::Node> World(int world) const;

protected:
    // Takes the place of the base start step: no flush, entry hook or music on this screen.
    void Start() override;

private:
    eng::Routine WaitTillFade(eng::Ref<eng::Node> button, float delay);
};

class ButtonWorld : public eng::Component {
    ENG_COMPONENT(ButtonWorld, "ButtonWorld")
public:
    eng::Ref<eng::ui::Text> progressText;
    int32_t world = 0;

    // The world from the button's place among its siblings, and its passed-level count.
    void Init_World();
    void OnClick();

    void onStart() override { Init_World(); }
};

class SelectWorldControleller : public eng::Component {
    ENG_COMPONENT(SelectWorldControleller, "SelectWorldControleller")
public:
    eng::Ref<eng::Node> ShopCanvas;

    void ActivateShop();
};
