/*
 * Loads pictures by resource path and turns them into sprites, using an optional JSON sidecar for
 * pivot, scale, border and sub-rects. loadTexture finds and decodes the file; loadSprite and
 * loadAllSprites call it first and stop when it gives null, then read the sidecar and pass the
 * settings to Sprite::create. Problems in the sidecar cost a warning and the affected field or
 * entry, not the whole load. Nothing is cached here, so each successful call decodes a fresh
 * texture.
 */
#include "engine/render/sprite_resources.h"

#include <nlohmann/json.hpp>

#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"

namespace eng {
namespace {

struct Sidecar {
    bool present = false;
    nlohmann::ordered_json json;
};

Sidecar readSidecar(std::string_view path) {
    Sidecar s;
    auto full = Resources::resolve(std::string(path) + ".sprite", "json");
    // A picture without a sidecar is normal, so this returns without a warning.
    if (!full) return s;
    auto text = files::readText(*full);
    if (!text) return s;
    // The last argument turns exceptions off; a syntax error comes back as a discarded value,
    // which is tested next.
    auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::warning("resources: sprite sidecar of '" + std::string(path) + "' does not parse; using defaults");
        return s;
    }
    s.present = true;
    s.json = std::move(j);
    return s;
}

bool readNumbers(const nlohmann::ordered_json& j, const char* key, float* out, size_t n) {
    auto it = j.find(key);
    // False without a warning means the field is absent; a field of the wrong shape also gives
    // false, but is logged.
    if (it == j.end()) return false;
    if (!it->is_array() || it->size() != n) {
        log::warning(std::string("resources: sprite sidecar field '") + key + "' needs " + std::to_string(n) + " numbers");
        return false;
    }
    // All elements are checked before the first is written, so on failure out keeps its former
    // contents.
    for (size_t i = 0; i < n; ++i) {
        if (!(*it)[i].is_number()) {
            log::warning(std::string("resources: sprite sidecar field '") + key + "' holds a non-number");
            return false;
        }
    }
    for (size_t i = 0; i < n; ++i) out[i] = (*it)[i].get<float>();
    return true;
}

struct SpriteSettings {
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100;
    SpriteBorder border;
};

// Starts from base and replaces only the fields that are present and valid. With a file-level ppu
// of 50, an entry that gives only a pivot keeps 50 and the file's border.
SpriteSettings readSettings(const nlohmann::ordered_json& j, SpriteSettings base) {
    float v[4];
    if (readNumbers(j, "pivot", v, 2)) base.pivot = {v[0], v[1]};
    if (readNumbers(j, "border", v, 4)) base.border = {v[0], v[1], v[2], v[3]};
    if (auto it = j.find("ppu"); it != j.end()) {
        if (it->is_number() && it->get<float>() > 0)
            base.ppu = it->get<float>();
        else
            log::warning("resources: sprite sidecar 'ppu' must be a positive number");
    }
    return base;
}

std::string leafName(std::string_view path) {
    std::string p(path);
    // Both separators count, so "ui\icons/star" gives "star".
    for (char& c : p)
        if (c == '\\') c = '/';
    auto slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

} // namespace

TexturePtr SpriteResources::loadTexture(std::string_view path) {
    std::optional<std::string> full;
    // Tried in this order, so a PNG hides a JPEG of the same path.
    for (const char* ext : {"png", "jpg", "jpeg"})
        if ((full = Resources::resolve(path, ext))) break;
    if (!full) {
        log::warning("resources: picture '" + std::string(path) + "' not found");
        return nullptr;
    }
    auto bytes = files::readBytes(*full);
    if (!bytes) {
        log::warning("resources: picture '" + std::string(path) + "' could not be read");
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    if (!tex->loadImage(*bytes)) {
        log::warning("resources: picture '" + std::string(path) + "' could not be decoded");
        return nullptr;
    }
    tex->name = leafName(path);
    return tex;
}

SpritePtr SpriteResources::loadSprite(std::string_view path) {
    TexturePtr tex = loadTexture(path);
    if (!tex) return nullptr;
    Sidecar side = readSidecar(path);
    // Only the file-level fields matter here; a "sprites" list is not looked at.
    SpriteSettings s = side.present ? readSettings(side.json, {}) : SpriteSettings{};
    auto sprite = Sprite::create(tex, Rect{0, 0, float(tex->width()), float(tex->height())}, s.pivot, s.ppu, s.border);
    if (sprite) sprite->name = tex->name;
    return sprite;
}

std::vector<SpritePtr> SpriteResources::loadAllSprites(std::string_view path) {
    TexturePtr tex = loadTexture(path);
    if (!tex) return {};
    Sidecar side = readSidecar(path);
    SpriteSettings base = side.present ? readSettings(side.json, {}) : SpriteSettings{};
    std::vector<SpritePtr> out;
    auto list = side.present ? side.json.find("sprites") : side.json.end();
    // Without a usable list the result is one sprite over the whole texture. An empty array does
    // count as a list and gives an empty result.
    if (!side.present || list == side.json.end() || !list->is_array()) {
        if (auto s = Sprite::create(tex, Rect{0, 0, float(tex->width()), float(tex->height())}, base.pivot, base.ppu, base.border)) {
            s->name = tex->name;
            out.push_back(std::move(s));
        }
        return out;
    }
    // Counts skipped entries too, so a generated name follows the position in the file: if entry 1
    // is bad, an unnamed entry 2 of "sheet" is still "sheet_2".
    int index = 0;
    for (const auto& entry : *list) {
        if (!entry.is_object()) {
            log::warning("resources: sprite sidecar entry " + std::to_string(index) + " of '" + std::string(path) + "' is not an object");
            ++index;
            continue;
        }
        float r[4];
        if (!readNumbers(entry, "rect", r, 4)) {
            log::warning("resources: sprite sidecar entry " + std::to_string(index) + " of '" + std::string(path) + "' has no rect");
            ++index;
            continue;
        }
        SpriteSettings s = readSettings(entry, base);
        // The sub-sprites share one texture. An entry whose rect lies wholly outside it gives null
        // and is left out.
        if (auto sp = Sprite::create(tex, Rect{r[0], r[1], r[2], r[3]}, s.pivot, s.ppu, s.border)) {
            auto n = entry.find("name");
            sp->name = (n != entry.end() && n->is_string()) ? n->get<std::string>() : tex->name + "_" + std::to_string(index);
            out.push_back(std::move(sp));
        }
        ++index;
    }
    return out;
}

} // namespace eng
