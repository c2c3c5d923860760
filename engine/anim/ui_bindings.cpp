// Animatable properties of the UI and sprite modules. Each block compiles only when its module's
// header is present, so this file never blocks a build of the animation module on its own.
#include "engine/anim/properties.h"

#include <map>
#include <memory>
#include <string>

#if __has_include("engine/ui/graphic.h")
#include "engine/ui/graphic.h"
#define ENG_ANIM_HAS_GRAPHIC 1
#endif
#if __has_include("engine/ui/canvas_group.h")
#include "engine/ui/canvas_group.h"
#define ENG_ANIM_HAS_CANVAS_GROUP 1
#endif
#if __has_include("engine/render/sprite.h") && __has_include("engine/render/sprite_resources.h")
#include "engine/render/sprite.h"
#include "engine/render/sprite_resources.h"
#define ENG_ANIM_HAS_SPRITES 1
#endif

namespace eng::anim {

void registerUiBindings() {
    static bool done = false;
    if (done) return;
    done = true;
#ifdef ENG_ANIM_HAS_GRAPHIC
    // Key "Graphic": color.r/g/b/a of any graphic (image, text, mesh graphic). The colour itself,
    // never the tint multiplier that cross-fades own.
    Properties::bindColorChannels<ui::Graphic>(
        "Graphic", [](const ui::Graphic& g) { return g.color(); }, [](ui::Graphic& g, Color c) { g.setColor(c); });
#endif
#ifdef ENG_ANIM_HAS_CANVAS_GROUP
    Properties::bindFloat<ui::CanvasGroup>(
        "CanvasGroup", "alpha", [](const ui::CanvasGroup& g) { return g.alpha; },
        [](ui::CanvasGroup& g, float v) { g.alpha = v; });
#endif
#ifdef ENG_ANIM_HAS_SPRITES
    Properties::bindColorChannels<SpriteRenderer>(
        "SpriteRenderer", [](const SpriteRenderer& s) { return s.color; },
        [](SpriteRenderer& s, Color c) { s.color = c; });
    // Stepped sprite swaps by resource path.
    Properties::addString("SpriteRenderer", "sprite",
                          StringBinding{[](Node& n, const std::string& path) {
                              auto* r = n.getComponent<SpriteRenderer>();
                              if (!r) return false;
                              // Sampling runs every frame: reuse a sprite that is still alive.
                              static std::map<std::string, std::weak_ptr<Sprite>> cache;
                              SpritePtr sp;
                              if (!path.empty()) {
                                  sp = cache[path].lock();
                                  if (!sp) {
                                      sp = SpriteResources::loadSprite(path);
                                      cache[path] = sp;
                                  }
                              }
                              r->sprite = sp;
                              return true;
                          }});
#endif
}

} // namespace eng::anim
