#pragma once
// The erasure reveal mode: the picture lies under a cover that the player scrapes away with a
// pen. The scraped area is a mask (erasure_mask.h) that the picture's material reads through
// "_Alpha"; it is kept as the directory's PNG in the private folder and loaded again when a
// level of that directory is entered. Scraping shows a scraper and throws off pooled flakes.
//
// Order and rules:
//   set-up  - OnStart(level): the pen's speed from the data store and its shape (the data
//             store carries no pen picture, so a soft round brush made in code stands in);
//             the overlay shown; the mask path of the level's directory; SavePNG listening to
//             the level manager's saves until this component is destroyed; a scraper copy
//             (hidden) beside the picture; a fresh flake pool; the picture drawn through
//             `maskMaterial`; the mask the picture's texture size, and mask pixels per world
//             unit = texture size / the main camera's orthographic size, rounded half to even.
//             Then the brush for that picture size and the mask: loaded from the directory's
//             file once a charge has recorded it in the level (a missing or unreadable file
//             starts blank, logged), else blank.
//   pen     - while the primary pointer is held over the picture's box collider, the pen's
//             target is the pointer's world point and one draw step runs per frame; the
//             scraper follows the pen and hides on release, and the next touch starts where it
//             lands.
//   draw    - TryToDraw: the pen starts at its target; it draws only while it is away from the
//             target and the picture quiz's balance pays an erasure (hint 5): it moves
//             `penSpeed` of the way, the block under it is scraped (the mask's rules), and on
//             a count that is a multiple of 10 (0 included; after the stroke) a flake appears
//             at the pen. Each 30th counted stroke raises hint 5 with the mask path, which
//             takes one erasure price and records the path in the level.
//   save    - SavePNG, on every save of the level manager: once the level has a recorded path,
//             the mask is written as PNG to the directory's file (never to the recorded text).
//   guards  - no main camera or an orthographic size of 0, a picture without texture or of
//             width or height 0: logged once at set-up, and nothing is ever drawn.
//   flakes  - a flake is taken from the pool (a new copy under this object when it is empty),
//             activated; HuskHandler hands it back after its particles' longest lifetime.
#include <deque>
#include <string>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/util/math.h"
#include "picturequiz/erasure_mask.h"

struct LevelInfo;

class ErasureManager : public eng::Component {
    ENG_COMPONENT(ErasureManager, "PictureQuiz.ErasureManager")
public:
    static constexpr int kErasureHint = 5;
    static constexpr int kStrokesPerFlake = 10;
    static constexpr float kPointerDepth = 10;

    eng::MaterialPtr maskMaterial;
    eng::Template spatulaTemplate;
    eng::Template huskTemplate;
    eng::Ref<eng::Node> erasureCanvas;
    float penSpeed = 0.2f;
    eng::TexturePtr penTexture;
    ErasureMask mask; // the brush (eraser, pencil) and the mask texture
    eng::Ref<eng::ui::Image> taskImage;
    eng::Ref<eng::phys::BoxCollider2D> colliderBox;
    int imageWidth = 0, imageHeight = 0;
    eng::Vector2 origin;
    int pixelPerWorldUnitX = 0, pixelPerWorldUnitY = 0;
    eng::Vector3 tempPoint, moveToPoint;
    std::string path;
    eng::Ref<eng::Node> spatula;
    static std::deque<eng::Ref<eng::Node>> huskPool;

    void OnStart(const LevelInfo& data);
    void TryToDraw();
    static void ReturnToPool(eng::Node* husk);
    void SavePNG(const LevelInfo& data);

    void Initialize(const LevelInfo& data);
    void InitializePenSize();
    void CreateAlphaMask(const std::string& recordedPath);
    void DrawOnMask();
    void DrawFrame(int x, int y);
    eng::Node* GetFromPool();

    // The brush used when the data store has no pen picture: a soft white disc.
    static eng::TexturePtr DefaultPen();
    bool canDraw() const { return canDraw_; }

    void onUpdate() override;
    void onDestroy() override;

private:
    void BindMask();
    bool canDraw_ = false;
    eng::EventToken saveToken_ = 0;
    bool subscribed_ = false;
};

// One flake effect of the erasure mode: each time its object is activated it waits for the
// longest start lifetime of its particle system, then goes back to the pool.
class HuskHandler : public eng::Component {
    ENG_COMPONENT(HuskHandler, "PictureQuiz.HuskHandler")
public:
    void onEnable() override;

private:
    eng::Routine ReturnLater(float seconds);
};
