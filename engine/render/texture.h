#pragma once
// CPU-side pixels. Rows run from the bottom left, as everywhere in the engine. The window backend
// uploads a texture again whenever its version changes (apply()).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/math.h"

namespace eng {

enum class TextureFormat { RGBA32, ARGB32, RGB24 };
enum class FilterMode { Point, Bilinear };

class Texture {
public:
    Texture() = default;
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    FilterMode filter = FilterMode::Bilinear;
    std::string name;

    Color32 getPixel32(int x, int y) const;
    Color getPixel(int x, int y) const { return getPixel32(x, y).toColor(); }
    void setPixel(int x, int y, Color c);
    void setPixel32(int x, int y, Color32 c);
    std::vector<Color> getPixels() const;
    std::vector<Color> getPixels(int x, int y, int w, int h) const;
    void setPixels(const std::vector<Color>& px);
    void setPixels(int x, int y, int w, int h, const std::vector<Color>& px);
    void fill(Color c);

    // Uploads (window backend) and bumps the version.
    void apply() { ++version_; }
    uint64_t version() const { return version_; }

    // Bilinear resize: target (x, y) samples the source at ((x + 0.5)·sw/tw − 0.5, …), clamped.
    void resize(int w, int h);
    // Decodes PNG or JPEG; on failure returns false and leaves the texture unchanged.
    bool loadImage(std::string_view bytes);
    std::string encodePNG() const;

    // RGBA8, bottom row first.
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    std::vector<uint8_t>& rgbaMutable() { return rgba_; }

    static void setDecodeLimits(size_t maxBytes, int maxSide);

private:
    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// Channel order of 8-bit pixels in memory.
enum class PixelOrder { RGBA, BGRA };

// PNG bytes of `height` rows of `width` four-byte pixels, compressed once and read in place:
// row r of the picture starts at pixels + r·rowStride, so a negative stride (with `pixels` at the
// last row) encodes rows kept bottom first without flipping a copy. Empty (logged) on failure.
std::string encodePNG(const uint8_t* pixels, int width, int height, std::ptrdiff_t rowStride, PixelOrder order);

} // namespace eng
