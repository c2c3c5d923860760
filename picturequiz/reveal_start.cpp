#include "picturequiz/reveal_start.h"

#include "engine/util/log.h"
#include "picturequiz/erasure_manager.h"
#include "picturequiz/image_text_manager.h"
#include "picturequiz/pixel_manager.h"
#include "picturequiz/planks_manager.h"
#include "picturequiz/zoom_manager.h"

namespace {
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
                m->setEnabled(true);
                m->OnStart(data);
            }
            break;
        case GameType::Planks:
            if (auto* m = ModeOn<PlanksManager>(taskImage, "planks")) m->OnStart(data);
            break;
        case GameType::Default:
            break;
    }
}
