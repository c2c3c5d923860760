#include "picturequiz/reveal_start.h"

#include "engine/physics/collider.h"
#include "engine/ui/layout.h"
#include "engine/util/log.h"
#include "picturequiz/erasure_manager.h"
#include "picturequiz/image_text_manager.h"
#include "picturequiz/pixel_manager.h"
#include "picturequiz/planks_manager.h"
#include "picturequiz/zoom_manager.h"

namespace {
// The picture's measures for the erasure and planks modes, off while the picture is dormant.
void EnableMeasures(eng::Node& taskImage, bool grid) {
    if (auto* box = taskImage.getComponent<eng::phys::BoxCollider2D>()) box->setEnabled(true);
    if (grid)
        if (auto* layout = taskImage.getComponent<eng::ui::GridLayoutGroup>()) layout->setEnabled(true);
}

template <class Mode>
Mode* ModeOn(eng::Node& taskImage, const char* what) {
    Mode* mode = taskImage.getComponent<Mode>();
    if (!mode) eng::log::warning(std::string("[Reveal] the picture carries no ") + what + " mode");
    return mode;
}
} // namespace

// Pixelate and zoom set themselves up when enabled; erasure is enabled and started with the
// level; planks and image text are only started.
void StartRevealMode(eng::Node& taskImage, GameType type, const LevelInfo& data) {
    switch (type) {
        case GameType::Pixel:
            if (auto* m = ModeOn<PixelManager>(taskImage, "pixelate")) m->setEnabled(true);
            break;
        case GameType::Zoom:
            if (auto* m = ModeOn<ZoomManager>(taskImage, "zoom")) m->setEnabled(true);
            break;
        case GameType::ImageText:
            if (auto* m = ModeOn<ImageTextManager>(taskImage, "image-text")) m->OnStart();
            break;
        case GameType::Erasure:
            if (auto* m = ModeOn<ErasureManager>(taskImage, "erasure")) {
                EnableMeasures(taskImage, false);
                m->setEnabled(true);
                m->OnStart(data);
            }
            break;
        case GameType::Planks:
            if (auto* m = ModeOn<PlanksManager>(taskImage, "planks")) {
                EnableMeasures(taskImage, true);
                m->OnStart(data);
            }
            break;
        case GameType::Default:
            break;
    }
}
