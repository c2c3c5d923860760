#pragma once
// A material: a shader name plus named float, colour and texture properties. Headless keeps the
// properties only; the window backend knows two effects ("pixelate", "alphaMask"), computed on
// the CPU by effectTexture() so every backend draws them the same way.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/util/math.h"

namespace eng {

class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string shader = "Default";
    std::string name;

    bool hasProperty(std::string_view prop) const;
    float getFloat(std::string_view prop) const; // 0 when unset
    void setFloat(std::string_view prop, float v);
    Color getColor(std::string_view prop) const; // white when unset
    void setColor(std::string_view prop, Color c);
    TexturePtr getTexture(std::string_view prop) const;
    void setTexture(std::string_view prop, TexturePtr t);
    TexturePtr mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(TexturePtr t) { setTexture("_MainTex", std::move(t)); }

    // Bumped by every property change.
    uint64_t version() const { return version_; }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

namespace render {

// The source as the material's effect shows it: "pixelate" samples cell centres of a
// _PixelCountU × _PixelCountV grid; "alphaMask" multiplies alpha by the "_Alpha" texture's alpha
// (sampled at the same uv). Other shaders return the source. Results are cached per material,
// keyed by (source version, mask version, parameters).
TexturePtr effectTexture(const Material& material, const TexturePtr& source);

} // namespace render
} // namespace eng
