/*
 * Stores a material's named floats, colours and textures, and computes on the CPU the picture that
 * its pixelate or alphaMask effect makes of a source texture. Setters create or overwrite a
 * property and raise the version, while getters fall back to a default for a name that is not set.
 * effectTexture reads the parameters through those getters, looks in a static cache with one entry
 * per material, and recomputes only when an input differs from what the entry recorded.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace eng {

bool Material::hasProperty(std::string_view p) const {
    // The three maps are independent, so one name may hold a float, a colour and a texture at
    // once; one hit is enough.
    return floats_.count(p) || colors_.count(p) || textures_.count(p);
}

float Material::getFloat(std::string_view p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.f : it->second;
}
void Material::setFloat(std::string_view p, float v) {
    floats_[std::string(p)] = v;
    ++version_;
}
Color Material::getColor(std::string_view p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::white() : it->second;
}
void Material::setColor(std::string_view p, Color c) {
    colors_[std::string(p)] = c;
    ++version_;
}
TexturePtr Material::getTexture(std::string_view p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}
void Material::setTexture(std::string_view p, TexturePtr t) {
    textures_[std::string(p)] = std::move(t);
    ++version_;
}

namespace render {
namespace {

struct CacheEntry {
    // Weak, so the cache does not keep a source or mask alive; result is owned until the entry is
    // rebuilt or dropped.
    std::weak_ptr<Texture> source, mask;
    uint64_t sourceVersion = 0, maskVersion = 0;
    std::string shader;
    float u = 0, v = 0;
    TexturePtr result;
};

// Keyed by the material's address: a material is shared by everything drawn with it, and an
// entry whose source has gone is simply rebuilt.
std::vector<std::pair<const Material*, CacheEntry>>& cache() {
    static std::vector<std::pair<const Material*, CacheEntry>> c;
    return c;
}

TexturePtr pixelate(const Texture& src, float cellsU, float cellsV) {
    auto out = std::make_shared<Texture>(src.width(), src.height(), src.format());
    out->filter = src.filter;
    // An unset count reads as 0 and becomes one cell, which paints the whole picture with its
    // centre pixel.
    int nu = std::max(1, int(std::lround(cellsU))), nv = std::max(1, int(std::lround(cellsV)));
    for (int y = 0; y < src.height(); ++y) {
        float vy = (float(y) + 0.5f) / float(src.height());
        float cy = (std::floor(vy * float(nv)) + 0.5f) / float(nv);
        int sy = std::clamp(int(cy * float(src.height())), 0, src.height() - 1);
        for (int x = 0; x < src.width(); ++x) {
            // With width 8 and nu 2, x = 5 gives ux 0.6875, cell 1, centre 0.75 and so column 6;
            // columns 4 to 7 all copy it.
            float ux = (float(x) + 0.5f) / float(src.width());
            float cx = (std::floor(ux * float(nu)) + 0.5f) / float(nu);
            int sx = std::clamp(int(cx * float(src.width())), 0, src.width() - 1);
            out->setPixel32(x, y, src.getPixel32(sx, sy));
        }
    }
    return out;
}

TexturePtr alphaMask(const Texture& src, const Texture& mask) {
    // RGBA32 whatever the source has, because setPixel32 forces alpha to 255 in an RGB24 texture
    // and the mask would be lost.
    auto out = std::make_shared<Texture>(src.width(), src.height(), TextureFormat::RGBA32);
    out->filter = src.filter;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            Color32 c = src.getPixel32(x, y);
            int mx = mask.width() ? int((float(x) + 0.5f) * float(mask.width()) / float(src.width())) : 0;
            int my = mask.height() ? int((float(y) + 0.5f) * float(mask.height()) / float(src.height())) : 0;
            Color32 m = mask.getPixel32(mx, my);
            // Adding 127 rounds to nearest: 200 under a mask of 128 gives 25727 / 255 = 100, and a
            // mask of 255 leaves alpha unchanged.
            c.a = uint8_t((unsigned(c.a) * unsigned(m.a) + 127u) / 255u);
            out->setPixel32(x, y, c);
        }
    return out;
}

} // namespace

TexturePtr effectTexture(const Material& material, const TexturePtr& source) {
    if (!source || source->width() == 0 || source->height() == 0) return source;
    const bool isPixelate = material.shader == "pixelate";
    const bool isMask = material.shader == "alphaMask";
    if (!isPixelate && !isMask) return source;
    TexturePtr mask = isMask ? material.getTexture("_Alpha") : nullptr;
    if (isMask && !mask) return source;
    float u = isPixelate ? material.getFloat("_PixelCountU") : 0, v = isPixelate ? material.getFloat("_PixelCountV") : 0;
    auto& c = cache();
    // Done before the search, since erasing invalidates iterators into the vector.
    std::erase_if(c, [](auto& e) { return e.second.source.expired(); });
    auto it = std::find_if(c.begin(), c.end(), [&](auto& e) { return e.first == &material; });
    if (it != c.end()) {
        CacheEntry& e = it->second;
        // A mismatch falls through and refills the same entry in place. For pixelate, both mask
        // pointers are null and compare equal.
        if (e.source.lock() == source && e.sourceVersion == source->version() && e.shader == material.shader &&
            e.u == u && e.v == v && e.mask.lock() == mask && (!mask || e.maskVersion == mask->version()))
            return e.result;
    } else {
        c.emplace_back(&material, CacheEntry{});
        it = c.end() - 1;
    }
    CacheEntry& e = it->second;
    e.source = source;
    e.sourceVersion = source->version();
    e.mask = mask;
    e.maskVersion = mask ? mask->version() : 0;
    e.shader = material.shader;
    e.u = u;
    e.v = v;
    e.result = isPixelate ? pixelate(*source, u, v) : alphaMask(*source, *mask);
    return e.result;
}

} // namespace render
} // namespace eng
