#pragma once
// The scraped area of the erasure mode: a mask texture the size of the picture and the brush
// that scrapes it. The picture's material shows the picture where the mask is opaque.
//
// Order and rules:
//   brush   - the pen's pixels, resized (bilinear) for the picture: width w / (960 / picture
//             width), height h / (960 / picture height), each truncated, so a brush drawn for a
//             960-pixel picture scales with it. A picture of width or height 0 (or no pen)
//             leaves no brush, and then nothing is ever drawn.
//   block   - a stroke works on the brush-sized block whose lower-left corner is (x, y). The
//             block is moved inside the mask on every side (a pen left of, below, right of or
//             above the picture scrapes its edge); a brush larger than the mask is cut to it.
//             Pixel (c, r) of the block lies under brush pixel (c, r).
//   stroke  - pixels already pure white are counted; every other pixel whose alpha is below
//             the brush's takes the brush's whole colour. A block that was entirely pure white
//             is left alone and the stroke does not count. Otherwise the block is written back,
//             the texture applied and the count goes up; the 30th counted stroke resets the
//             count to 0 and asks for a charge.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "engine/util/math.h"

class ErasureMask {
public:
    static constexpr int kStrokesPerCharge = 30;
    static constexpr float kBrushDesignWidth = 960;

    struct Stroke {
        bool counted = false; // the mask changed
        bool charge = false;  // this stroke completed a run of 30
    };

    // The brush for a picture of that size (see brush above).
    void SetBrush(const eng::Texture* pen, int imageWidth, int imageHeight);
    int brushWidth() const { return brushWidth_; }
    int brushHeight() const { return brushHeight_; }
    const std::vector<eng::Color>& pencil() const { return pencil_; }

    // A new mask of that size, every pixel transparent black.
    void CreateBlank(int width, int height);
    // Replaces the mask by a decoded PNG (its size wins); false, mask unchanged, when the bytes
    // do not decode.
    bool Load(std::string_view pngBytes);
    const eng::TexturePtr& texture() const { return mask_; }

    Stroke DrawFrame(int x, int y);

    int counter = 0;
    int fullPixelCounter = 0;

private:
    eng::TexturePtr mask_;
    std::vector<eng::Color> pencil_;
    int brushWidth_ = 0, brushHeight_ = 0;
};
