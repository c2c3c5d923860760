#pragma once
// Scene changes by build index, at once or behind the screen fader, plus the per-scene entry
// counters. Each scene carries its own fader, built covered, so a scene reached through a faded
// load uncovers itself when its scene-loaded notification arrives.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace eng::ui {
class Image;
}

namespace CUtils {

// Replaces the current scene with the one at `sceneIndex`. With the fader the load waits for
// the fade out. An index not in the build is refused with a warning; a faded load without a
// live fader logs and loads at once.
void LoadScene(int sceneIndex, bool useScreenFader = false);
// LoadScene with the active scene's build index.
void ReloadScene(bool useScreenFader = false);

// How often a scene controller of that scene was created (secure layer, 0 when absent).
int32_t GetNumofEnterScene(std::string_view sceneName);
void SetNumofEnterScene(std::string_view sceneName, int32_t value);
// Stores the count plus one and returns it.
int32_t IncreaseNumofEnterScene(std::string_view sceneName);

} // namespace CUtils

// The full-screen cover that hides scene changes. Needs, on its own object, an image that covers
// the screen and an animator whose controller has the triggers "fade_out" and "fade_in" and the
// covered state "ScreenFader_Out" (CreateScreenFader builds all of it).
class ScreenFader : public eng::Component {
    ENG_COMPONENT(ScreenFader, "ScreenFader")
public:
    static constexpr float DURATION = 0.2f;
    static constexpr const char* kCoveredState = "ScreenFader_Out";
    static constexpr const char* kClearState = "ScreenFader_In";

    // The fader created most recently (reads as none once it is gone).
    static eng::Ref<ScreenFader> instance;

    // Fade out, then load without a further fade.
    void GotoScene(int sceneIndex);
    void FadeOut(std::function<void()> onComplete = {});
    void FadeIn(std::function<void()> onComplete = {});

    // Covered: the image shows and the animator rests in (or heads for) the covered state.
    bool IsCovered() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void OnSceneLoaded(eng::SceneInfo scene, eng::LoadMode mode);
    eng::ui::Image* image() const;
    eng::Animator* animator() const;
    eng::EventToken sceneLoadedToken_ = 0;
};

// The fader's state machine: starts covered; "fade_out" goes through a 0.2 s fade to
// "ScreenFader_Out", "fade_in" through a 0.2 s fade to "ScreenFader_In".
eng::ControllerPtr ScreenFaderController();

// A root overlay canvas sorted above every other canvas with the fader stretched over it,
// covered; returns the fader's own object. Call it from a scene builder (or a template
// builder, with `parent`).
eng::Node* CreateScreenFader(eng::Node* parent = nullptr);
// The sorting order of the fader's canvas: above any other UI of the game.
inline constexpr int kScreenFaderSortingOrder = 30000;
