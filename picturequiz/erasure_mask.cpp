/*
 * Holds the scraped area as a texture and stamps a pen scaled to the picture onto it, reporting
 * which strokes count and which one is to be paid. A stroke needs both a brush and a mask; lacking
 * either, it changes nothing and does not count.
 */
#include "picturequiz/erasure_mask.h"

#include <algorithm>

void ErasureMask::SetBrush(const eng::Texture* pen, int imageWidth, int imageHeight) {
    pencil_.clear();
    brushWidth_ = brushHeight_ = 0;
    if (!pen || pen->width() <= 0 || pen->height() <= 0 || imageWidth <= 0 || imageHeight <= 0) return;
    // Scales a copy, because the pen texture may be shared.
    eng::Texture eraser(pen->width(), pen->height(), eng::TextureFormat::ARGB32);
    eraser.setPixels(pen->getPixels());
    // The pen scales with the picture: at half the design width, a 96-pixel pen becomes 48 wide.
    const int w = int(float(eraser.width()) / (kBrushDesignWidth / float(imageWidth)));
    const int h = int(float(eraser.height()) / (kBrushDesignWidth / float(imageHeight)));
    if (w <= 0 || h <= 0) return;
    eraser.resize(w, h);
    brushWidth_ = eraser.width();
    brushHeight_ = eraser.height();
    pencil_ = eraser.getPixels();
}

void ErasureMask::CreateBlank(int width, int height) {
    mask_ = std::make_shared<eng::Texture>(std::max(width, 0), std::max(height, 0), eng::TextureFormat::ARGB32);
    mask_->fill(eng::Color{0, 0, 0, 0});
    mask_->apply();
}

bool ErasureMask::Load(std::string_view pngBytes) {
    auto loaded = std::make_shared<eng::Texture>(0, 0, eng::TextureFormat::ARGB32);
    if (!loaded->loadImage(pngBytes)) return false;
    loaded->apply();
    mask_ = std::move(loaded);
    return true;
}

ErasureMask::Stroke ErasureMask::DrawFrame(int x, int y) {
    Stroke stroke;
    if (!mask_ || pencil_.empty() || mask_->width() <= 0 || mask_->height() <= 0) return stroke;
    // A loaded mask keeps its file's size, so the block is fitted to the mask itself.
    const int bw = std::min(brushWidth_, mask_->width());
    const int bh = std::min(brushHeight_, mask_->height());
    x = std::clamp(x, 0, mask_->width() - bw);
    y = std::clamp(y, 0, mask_->height() - bh);

    std::vector<eng::Color> block = mask_->getPixels(x, y, bw, bh);
    const eng::Color white{1, 1, 1, 1};
    fullPixelCounter = 0;
    for (int r = 0; r < bh; ++r) {
        for (int c = 0; c < bw; ++c) {
            eng::Color& px = block[size_t(r * bw + c)];
            // The row strides differ once the brush is cut: 60 wide on a mask of 40, row 1 starts
            // at 40 in the block and 60 in the pen.
            const eng::Color& pen = pencil_[size_t(r * brushWidth_ + c)];
            if (px == white) ++fullPixelCounter;
            else if (px.a < pen.a) px = pen;
        }
    }
    // Whites are counted as they were before this stroke.
    if (fullPixelCounter == bw * bh) return stroke;

    mask_->setPixels(x, y, bw, bh, block);
    mask_->apply();
    stroke.counted = true;
    if (++counter >= kStrokesPerCharge) {
        counter = 0;
        stroke.charge = true;
    }
    return stroke;
}
