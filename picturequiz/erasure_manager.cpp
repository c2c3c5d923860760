/*
 * Runs the scrape-to-reveal mode: it turns the held pointer into strokes on a mask and shows that
 * mask through the picture's material. Set-up must run in order, since the brush and the mask both
 * take their size from the picture measured first. Then each frame sets a target point, moves the
 * pen part of the way to it and hands a pixel position to the mask, which answers whether the
 * stroke counted and whether it is due for payment. A payment raises the hint event with the mask
 * path, and saves write the file only for a level that has a path recorded. Flakes circulate
 * through a static pool that HuskHandler refills.
 */
#include "picturequiz/erasure_manager.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"
#include "engine/storage/files.h"
#include "engine/util/log.h"
#include "letterboard/static_behaviors.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/level_info.h"
#include "picturequiz/level_manager.h"
#include "picturequiz/ui_manager.h"

std::deque<eng::Ref<eng::Node>> ErasureManager::huskPool;

namespace {
constexpr int kDefaultPenSize = 96;

// Mask pixels per world unit along one axis (0 when the view has no size).
int PixelsPerUnit(int pixels, float orthographicSize) {
    // The negated comparison also catches NaN. A result of 0 later switches drawing off.
    if (!(orthographicSize > 0) || !std::isfinite(orthographicSize)) return 0;
    // 800 pixels over a size of 5 give 160; a half goes to the even neighbour, so 2.5 becomes 2.
    return int(std::nearbyint(float(pixels) / orthographicSize));
}
} // namespace

eng::TexturePtr ErasureManager::DefaultPen() {
    // Built on the first call and shared by later ones, so callers must not change its pixels.
    static eng::TexturePtr pen = [] {
        auto t = std::make_shared<eng::Texture>(kDefaultPenSize, kDefaultPenSize, eng::TextureFormat::ARGB32);
        const float r = kDefaultPenSize / 2.0f;
        for (int y = 0; y < kDefaultPenSize; ++y)
            for (int x = 0; x < kDefaultPenSize; ++x) {
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
                // Opaque out to 0.6 of the radius, then a linear fall to 0 at the rim: at 0.8 the
                // alpha is 0.5.
                const float a = d >= 1 ? 0 : (d <= 0.6f ? 1 : (1 - d) / 0.4f);
                t->setPixel(x, y, eng::Color{1, 1, 1, a});
            }
        return t;
    }();
    return pen;
}

void ErasureManager::OnStart(const LevelInfo& data) {
    Initialize(data);
    InitializePenSize();
    CreateAlphaMask(data.maskPath);
}

void ErasureManager::Initialize(const LevelInfo& data) {
    if (DataManager* store = DataManager::Instance.get()) penSpeed = store->penSpeed;
    if (!penTexture) penTexture = DefaultPen();
    if (eng::Node* overlay = erasureCanvas.get()) overlay->setActive(true);
    path = LevelInfo::MaskPathFor(data.directoryName).value_or("");

    // A repeated set-up must not add a second listener, or each save would write the mask twice.
    if (!subscribed_) {
        eng::Ref<ErasureManager> self(this);
        saveToken_ = LevelManager::OnDataSave.add(
            [self](const LevelInfo& saved) {
                if (ErasureManager* m = self.get()) m->SavePNG(saved);
            },
            self);
        subscribed_ = true;
    }

    if (spatulaTemplate) {
        spatula = eng::instantiate(spatulaTemplate, node().parent());
        if (eng::Node* s = spatula.get()) s->setActive(false);
    }
    // The pool is static and outlives this component, so references from an earlier level are
    // dropped here. This does not destroy the nodes.
    huskPool.clear();

    taskImage = node().getComponent<eng::ui::Image>();
    eng::ui::Image* image = taskImage.get();
    if (image) image->material = maskMaterial;
    const eng::TexturePtr picture = image && image->sprite() ? image->sprite()->texture : nullptr;
    imageWidth = picture ? picture->width() : 0;
    imageHeight = picture ? picture->height() : 0;

    colliderBox = node().getComponent<eng::phys::BoxCollider2D>();
    if (eng::phys::BoxCollider2D* box = colliderBox.get()) {
        const eng::Vector2 s = box->size();
        // The box's lower left corner in world space, taken as centred on the node; DrawOnMask
        // measures pixels from it.
        const eng::Vector3 corner = node().localToWorld({-s.x / 2, -s.y / 2, 0});
        origin = {corner.x, corner.y};
    }

    eng::Camera* cam = eng::Camera::main();
    // Without a camera the size is 0, both scales become 0 and canDraw_ stays false.
    const float ortho = cam ? cam->orthographicSize : 0;
    pixelPerWorldUnitX = PixelsPerUnit(imageWidth, ortho);
    pixelPerWorldUnitY = PixelsPerUnit(imageHeight, ortho);

    canDraw_ = imageWidth > 0 && imageHeight > 0 && pixelPerWorldUnitX > 0 && pixelPerWorldUnitY > 0 && colliderBox;
    if (!canDraw_)
        eng::log::warning("[Erasure] nothing can be scraped on " + node().name() +
                          (cam ? "" : ": no main camera") + (ortho > 0 ? "" : ": the view has no size") +
                          (imageWidth > 0 && imageHeight > 0 ? "" : ": the picture has no pixels") +
                          (colliderBox ? "" : ": no box collider"));
    // The zero point stands for a lifted pen, which TryToDraw relies on.
    tempPoint = moveToPoint = {};
    mask.counter = 0;
}

void ErasureManager::InitializePenSize() { mask.SetBrush(penTexture.get(), imageWidth, imageHeight); }

void ErasureManager::CreateAlphaMask(const std::string& recordedPath) {
    // The blank comes first so that a failed read or decode still leaves a mask to draw on.
    mask.CreateBlank(imageWidth, imageHeight);
    // A recorded path says a mask was saved; it is read from the directory's own file only.
    if (!recordedPath.empty() && !path.empty()) {
        const std::optional<std::string> bytes = eng::files::readBytes(path);
        if (!bytes) eng::log::warning("[Erasure] no mask file for " + node().name() + "; the cover starts whole");
        else if (!mask.Load(*bytes)) eng::log::warning("[Erasure] the mask file is not a picture; the cover starts whole");
    }
    BindMask();
}

// Creating or loading a mask makes a new texture object, so the material has to be pointed at it
// again.
void ErasureManager::BindMask() {
    eng::ui::Image* image = taskImage.get();
    if (image && image->material) image->material->setTexture("_Alpha", mask.texture());
}

void ErasureManager::SavePNG(const LevelInfo& data) {
    // An empty recorded path means no stroke has been charged in this level yet, so there is
    // nothing to keep.
    if (data.maskPath.empty() || path.empty()) return;
    eng::ui::Image* image = taskImage.get();
    eng::TexturePtr bound = image && image->material ? image->material->getTexture("_Alpha") : mask.texture();
    if (!bound) return;
    const std::string png = bound->encodePNG();
    // An empty encoding counts as a failure and skips the write, so it does not replace an earlier
    // file.
    if (png.empty() || !eng::files::writeBytes(path, png)) eng::log::warning("[Erasure] the mask could not be saved");
}

void ErasureManager::TryToDraw() {
    if (!canDraw_) return;
    // On the first frame of a touch the pen lands on its target, so nothing is drawn until the two
    // differ.
    if (tempPoint == eng::Vector3{}) tempPoint = moveToPoint;
    // The balance is checked before each step, although the price falls due only on a charging
    // stroke. Without enough coins the pen stays put.
    if (tempPoint != moveToPoint && StaticBehaviors::EnoughCoinsForHint(kErasureHint)) {
        DrawOnMask();
        if (eng::Node* s = spatula.get(); s && !s->activeSelf()) s->setActive(true);
    }
}

void ErasureManager::DrawOnMask() {
    // The clamp keeps the pen from overshooting. At 0.2 a gap of 10 units shrinks to 8, then 6.4,
    // so a pointer held still goes on drawing while the pen catches up.
    const float t = std::clamp(penSpeed, 0.0f, 1.0f);
    tempPoint.x = tempPoint.x + (moveToPoint.x - tempPoint.x) * t;
    tempPoint.y = tempPoint.y + (moveToPoint.y - tempPoint.y) * t;
    tempPoint.z = moveToPoint.z;
    // With the corner at x = -2 and 100 mask pixels per unit, a pen at x = 1 lands on pixel 300.
    int x = int(std::nearbyint((tempPoint.x + std::fabs(origin.x)) * float(pixelPerWorldUnitX)));
    int y = int(std::nearbyint((tempPoint.y + std::fabs(origin.y)) * float(pixelPerWorldUnitY)));
    // x is the block's left edge, so it is pulled back to fit: 780 with a brush of 60 on a width
    // of 800 becomes 740.
    if (x + mask.brushWidth() > imageWidth) x = imageWidth - mask.brushWidth();
    if (y + mask.brushHeight() > imageHeight) y = imageHeight - mask.brushHeight();
    DrawFrame(x, y);
    // The counter has already gone back to 0 on a charging stroke, so flakes fall at 10, 20 and 0.
    if (mask.counter % kStrokesPerFlake == 0)
        if (eng::Node* husk = GetFromPool()) husk->setPosition(tempPoint);
}

void ErasureManager::DrawFrame(int x, int y) {
    const ErasureMask::Stroke stroke = mask.DrawFrame(x, y);
    if (!stroke.counted) return;
    BindMask();
    if (stroke.charge) UIManager::HintEvent(kErasureHint, std::any(path));
}

eng::Node* ErasureManager::GetFromPool() {
    while (!huskPool.empty() && !huskPool.front().get()) huskPool.pop_front();
    if (huskPool.empty()) {
        if (!huskTemplate) return nullptr;
        eng::Node* made = eng::instantiate(huskTemplate, &node());
        if (!made) return nullptr;
        // A new copy passes through the pool inactive, so the activation below starts its return
        // timer just as it does for a reused flake.
        made->setActive(false);
        huskPool.emplace_back(made);
    }
    eng::Node* husk = huskPool.front().get();
    huskPool.pop_front();
    husk->setActive(true);
    return husk;
}

void ErasureManager::ReturnToPool(eng::Node* husk) {
    if (!husk) return;
    husk->setActive(false);
    huskPool.emplace_back(husk);
}

void ErasureManager::onUpdate() {
    if (!canDraw_) return;
    if (eng::Input::pointerUp()) {
        if (eng::Node* s = spatula.get()) s->setActive(false);
        // Lifts the pen, so the next touch does not draw a line from the old spot.
        tempPoint = {};
        return;
    }
    if (!eng::Input::pointerHeld()) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vector2 screen = eng::Input::pointerPosition();
    const eng::Vector3 world = cam->screenToWorld({screen.x, screen.y, kPointerDepth});
    bool overPicture = false;
    for (eng::phys::Collider2D* c : eng::phys::overlapPointAll({world.x, world.y}))
        if (c == colliderBox.get()) overPicture = true;
    // Dragging off the picture keeps the pen's position; when the pointer comes back, the pen
    // trails on from where it stopped.
    if (!overPicture) return;
    moveToPoint = world;
    TryToDraw();
    if (eng::Node* s = spatula.get()) s->setPosition(tempPoint);
}

void ErasureManager::onDestroy() {
    // The event belongs to LevelManager and not to this object, so the listener has to be taken
    // off by its token.
    if (subscribed_) LevelManager::OnDataSave.remove(saveToken_);
    subscribed_ = false;
}

void HuskHandler::onEnable() {
    auto* particles = node().getComponent<eng::ParticleSystem>();
    // Without a particle system the wait is 0 seconds.
    const float lifetime = particles ? particles->startLifetime.constantMax : 0;
    startRoutine(ReturnLater(lifetime));
}

eng::Routine HuskHandler::ReturnLater(float seconds) {
    co_await eng::wait(double(seconds));
    ErasureManager::ReturnToPool(&node());
}
