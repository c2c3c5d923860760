// The offscreen frame of each landed scene (SDL's software renderer, 1080x1920) against a bare
// SDL program drawing the same draw list. The scenes are reached by the game's own script
// commands, as tests/scripts do; each scene's draw list is built once and drawn again and again.
//
// Included on both sides: the clear, every item of the list with its clip, and the present.
// The game's side is eng::sdl::Renderer as the window and the screenshots use it (its caches
// warm, as in any frame after a scene's first). The bare side is what a plain SDL program would
// do with the same items, everything prepared beforehand: textures uploaded and texts
// rasterised once, then one clear and one SDL call per item: a copy for an axis-aligned textured
// rectangle, a fill for a plain one, SDL_RenderGeometry for other triangles and particles. It
// copies images without any transparent texel and opaque fills without blending, and skips
// items faded out, so the ratio is the cost of the renderer's own choices and bookkeeping
// against a sensible program, not against a naive one. The blended and unblended pixels and the
// full clears printed are the game renderer's, in screens of 1080x1920.
// Left out: the engine step and the draw-list build (see engine_bench), texts shrunk to fit
// their boxes (the bare side draws every line at its own size), and the PNG encode of a shot.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/scenes.h"
#include "app/script.h"
#include "app/services.h"
#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/offscreen.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/render_pass.h"

namespace {

// The verdict texts in measure() spell out 1.2 themselves, so a new goal has to be changed there
// too; the heading in main() follows this constant.
constexpr double kGoal = 1.2;
constexpr int kFrames = 30;

// Clamps before scaling because the cast to Uint8 wraps: 1.2 would become 306 and end up as 50.
// Rounds to nearest, so 0.5 gives 128.
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color sdlColor(const eng::Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// One prepared SDL call of the bare program.
struct BareItem {
    // Viewport is a clear that could not become the frame's opening clear; draw() paints it just
    // like a Fill.
    enum Kind { Fill, Copy, Triangles, Viewport } kind = Fill;
    SDL_Texture* tex = nullptr;
    // A zero width means the whole texture, which is how text lines leave it.
    SDL_Rect src{};
    SDL_FRect dst{};
    // The fill colour, or the tint and alpha of a copy. Triangles ignore it and carry a colour in
    // each vertex.
    SDL_Color color{};
    // Read for fills, viewports and copies; triangles blend regardless.
    bool blend = true;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool clipped = false;
    SDL_Rect clip{};
};

// Turns a draw list into SDL calls once, in the constructor, so that draw() can be timed without
// any conversion, upload or text work. It owns the surface, the renderer and the textures; the
// items only borrow texture pointers.
class BareProgram {
public:
    BareProgram(int w, int h, const eng::render::DrawList& list) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        r_ = SDL_CreateSoftwareRenderer(surface_);
        // Has to come after the renderer is made, since prepare() creates its textures with it.
        prepare(list);
    }
    // Textures go before the renderer, because destroying a renderer frees its textures too, and
    // the renderer goes before the surface it draws on. The two containers never share a texture,
    // so each is destroyed once.
    ~BareProgram() {
        for (auto& [k, t] : textures_) SDL_DestroyTexture(t.tex);
        for (SDL_Texture* t : texts_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r_);
        SDL_FreeSurface(surface_);
    }

    void draw() {
        SDL_SetRenderDrawColor(r_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderClear(r_);
        for (const BareItem& it : items_) {
            // Set anew for each item: null lifts the clip, otherwise an unclipped item would be
            // cut by the one before it.
            SDL_RenderSetClipRect(r_, it.clipped ? &it.clip : nullptr);
            switch (it.kind) {
            case BareItem::Viewport:
            case BareItem::Fill:
                SDL_SetRenderDrawBlendMode(r_, it.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r_, it.color.r, it.color.g, it.color.b, it.color.a);
                SDL_RenderFillRectF(r_, &it.dst);
                break;
            case BareItem::Copy:
                // Blend mode, tint and alpha are state of the texture, and several items may share
                // one texture, so they are set before each copy.
                SDL_SetTextureBlendMode(it.tex, it.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetTextureColorMod(it.tex, it.color.r, it.color.g, it.color.b);
                SDL_SetTextureAlphaMod(it.tex, it.color.a);
                SDL_RenderCopyF(r_, it.tex, it.src.w > 0 ? &it.src : nullptr, &it.dst);
                break;
            case BareItem::Triangles:
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
                // An earlier copy of the same texture may have left blending off.
                if (it.tex) SDL_SetTextureBlendMode(it.tex, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(r_, it.tex, it.vertices.data(), int(it.vertices.size()), it.indices.data(),
                                   int(it.indices.size()));
                break;
            }
        }
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_RenderPresent(r_);
    }

private:
    struct Tex {
        SDL_Texture* tex = nullptr;
        bool opaque = false;
    };

    // Uploads an image at its first use and returns the cached entry afterwards. The key is the
    // texture's address, so the draw list must keep its textures alive until prepare() is done.
    Tex upload(const eng::TexturePtr& t) {
        auto found = textures_.find(t.get());
        if (found != textures_.end()) return found->second;
        const int w = t->width(), h = t->height();
        std::vector<uint32_t> px(size_t(w) * size_t(h));
        bool opaque = true;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The source rows run bottom to top and SDL's top to bottom: in an image 4 rows
                // high, SDL row 0 reads source row 3.
                const uint8_t* p = t->rgba().data() + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
                // ARGB8888 is one 32-bit word with alpha in the top byte: red 255, green 128, blue
                // 0, alpha 255 packs to 0xFFFF8000.
                px[size_t(y) * size_t(w) + size_t(x)] =
                    (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
                // One texel below 255 makes the whole image count as transparent, even for items
                // that show another part of it.
                opaque = opaque && p[3] == 255;
            }
        Tex out;
        out.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(out.tex, nullptr, px.data(), w * 4);
        SDL_SetTextureScaleMode(out.tex, t->filter == eng::FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        out.opaque = opaque;
        textures_[t.get()] = out;
        return out;
    }

    // The list measures y upwards from the bottom, SDL downwards from the top. With a list height
    // of 1920, y from 100 to 300 becomes top 1620, height 200.
    SDL_FRect toScreen(float x0, float y0, float x1, float y1, float listH) const {
        return {x0, (listH - y1), x1 - x0, y1 - y0};
    }

    // Walks the commands in list order and appends their items in that order, since later items
    // paint over earlier ones. Commands that would show nothing add no item.
    void prepare(const eng::render::DrawList& list) {
        const float listH = float(list.height);
        bool first = true;
        for (const eng::render::Command& c : list.commands) {
            BareItem base;
            if (c.clip) {
                const eng::Rect& k = *c.clip;
                base.clipped = true;
                // Same flip as toScreen(), rounded because SDL clips in whole pixels.
                base.clip = {int(std::lround(k.x)), int(std::lround(listH - (k.y + k.height))), int(std::lround(k.width)),
                             int(std::lround(k.height))};
            }
            switch (c.kind) {
            case eng::render::CommandKind::Clear: {
                SDL_Color col = sdlColor(c.clearColor);
                eng::Rect v = c.viewport;
                // A viewport without width or height stands for the full frame.
                bool whole = v.width <= 0 || v.height <= 0 || (v.x <= 0 && v.y <= 0 && v.width >= w_ && v.height >= h_);
                // Only a clear that opens the list can become the one draw() starts with. A later
                // one has to stay in sequence as a filled rectangle, because it covers what was
                // drawn before it.
                if (first && whole) {
                    clear_ = col;
                } else {
                    if (v.width <= 0 || v.height <= 0) v = {0, 0, float(list.width), float(list.height)};
                    // Built from a fresh item and not from base, so a clip on the clear command is
                    // not applied.
                    BareItem it;
                    it.kind = BareItem::Viewport;
                    it.color = col;
                    // The clear replaces the pixels, whatever its alpha.
                    it.blend = false;
                    it.dst = toScreen(v.x, v.y, v.x + v.width, v.y + v.height, listH);
                    items_.push_back(it);
                }
                break;
            }
            case eng::render::CommandKind::TextRun: {
                const eng::render::TextRun& t = c.text;
                int px = int(std::lround(float(t.fontSize) * t.scale));
                // The break leaves only the switch, so a skipped text still counts as a command
                // for the first flag below.
                if (t.text.empty() || px <= 0 || channel(t.color.a) == 0) break;
                eng::sdl::RenderedLine line = eng::sdl::FontSet::shared()->render(t.text, px, t.bold);
                if (!line.surface) break;
                BareItem it = base;
                it.kind = BareItem::Copy;
                // Each text run gets its own texture, even when the same words occur twice. The
                // pixels are copied, so the surface can be freed below.
                it.tex = SDL_CreateTextureFromSurface(r_, line.surface);
                texts_.push_back(it.tex);
                it.color = sdlColor(t.color);
                // The origin lies on the baseline, so the top is found by subtracting the ascent:
                // list height 1920, origin y 500 and ascent 30 give 1390. Whole-pixel positions
                // and the surface's own size keep the copy unscaled.
                it.dst = {std::round(t.origin.x), std::round(listH - t.origin.y - float(line.ascent)),
                          float(line.surface->w), float(line.surface->h)};
                SDL_FreeSurface(line.surface);
                items_.push_back(it);
                break;
            }
            case eng::render::CommandKind::Geometry:
                prepareGeometry(c, base, listH);
                break;
            }
            // Cleared after a command of any kind, so a clear behind a skipped text is still not
            // the opening one.
            first = false;
        }
    }

    // Splits one geometry command into copies, fills and batches of triangles. Triangles collect
    // in tris until a visible rectangle or the end of the command flushes them, which keeps the
    // paint order.
    void prepareGeometry(const eng::render::Command& c, const BareItem& base, float listH) {
        if (c.vertices.empty()) return;
        Tex tex;
        if (c.texture) {
            // A texture without pixels drops the command; going on would paint it as plain colour.
            if (c.texture->width() <= 0 || c.texture->height() <= 0) return;
            tex = upload(c.texture);
        }
        std::vector<int> idx = c.indices;
        // Without indices the vertices are taken in their stored order.
        if (idx.empty())
            for (int i = 0; i < int(c.vertices.size()); ++i) idx.push_back(i);
        auto vertexOf = [&](const eng::render::Vertex& v) {
            SDL_Vertex o;
            o.position = {v.position.x, listH - v.position.y};
            o.color = sdlColor(v.color);
            // v is flipped to match the rows that upload() turned over.
            o.tex_coord = {v.uv.x, 1.f - v.uv.y};
            return o;
        };
        // Six indices at a time: an axis-aligned one-colour rectangle is one copy or fill.
        BareItem tris = base;
        tris.kind = BareItem::Triangles;
        tris.tex = tex.tex;
        // Appends a copy of the batch and empties it for reuse; clip, kind and texture stay. An
        // empty batch adds nothing.
        auto flushTriangles = [&] {
            if (tris.indices.empty()) return;
            items_.push_back(tris);
            tris.vertices.clear();
            tris.indices.clear();
        };
        for (size_t g = 0; g < idx.size();) {
            if (c.particles == 0 && g + 6 <= idx.size()) {
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
                bool rect = true;
                const eng::render::Vertex& first = c.vertices[size_t(idx[g])];
                for (size_t k = 0; k < 6; ++k) {
                    const eng::render::Vertex& v = c.vertices[size_t(idx[g + k])];
                    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
                    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
                    u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
                    v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
                    rect = rect && v.color == first.color;
                }
                // Each of the six points must sit on a corner of their bounding box. An upright
                // quad passes; one turned by 45 degrees fails and is drawn as triangles.
                for (size_t k = 0; k < 6 && rect; ++k) {
                    const eng::Vector2& p = c.vertices[size_t(idx[g + k])].position;
                    rect = (p.x == x0 || p.x == x1) && (p.y == y0 || p.y == y1);
                }
                if (rect && x1 > x0 && y1 > y0) {
                    BareItem it = base;
                    it.color = sdlColor(first.color);
                    it.dst = toScreen(x0, y0, x1, y1, listH);
                    // Advances before the transparency check, or the continue below would loop on
                    // the same six indices for ever.
                    g += 6;
                    if (it.color.a == 0) continue;
                    // Triangles collected so far lie underneath this rectangle, so they must be
                    // queued first. A faded-out one skips this and leaves the batch whole.
                    flushTriangles();
                    if (tex.tex) {
                        const float tw = float(c.texture->width()), th = float(c.texture->height());
                        it.kind = BareItem::Copy;
                        it.tex = tex.tex;
                        // Flipped like the rows: in a texture 64 high, v from 0.25 to 0.5 starts
                        // at row 32 and is 16 rows high.
                        it.src = {int(std::lround(u0 * tw)), int(std::lround((1 - v1) * th)), 0, 0};
                        // Rounds both edges and subtracts, so neighbouring slices share their
                        // border. At least one texel is kept, because draw() reads width 0 as the
                        // whole texture.
                        it.src.w = std::max(1, int(std::lround(u1 * tw)) - it.src.x);
                        it.src.h = std::max(1, int(std::lround((1 - v0) * th)) - it.src.y);
                        // Blending can be dropped only if both the image and the tint are fully
                        // opaque.
                        it.blend = !(tex.opaque && it.color.a == 255);
                    } else {
                        it.kind = BareItem::Fill;
                        it.blend = it.color.a != 255;
                    }
                    items_.push_back(it);
                    continue;
                }
            }
            // Particles go into one batch in full. Otherwise a single triangle is taken and the
            // rectangle test runs again from the next: with 9 indices, a loose triangle followed
            // by a quad still yields a copy or fill for the quad.
            const size_t n = c.particles > 0 ? idx.size() - g : 3;
            for (size_t k = 0; k < n; ++k) {
                // Vertices are written out per index and not shared, so each new index is simply
                // the next position.
                tris.indices.push_back(int(tris.vertices.size()));
                tris.vertices.push_back(vertexOf(c.vertices[size_t(idx[g + k])]));
            }
            g += n;
        }
        flushTriangles();
    }

    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* r_ = nullptr;
    // Opaque black remains when the list does not open with a full clear.
    SDL_Color clear_{0, 0, 0, 255};
    std::vector<BareItem> items_;
    std::unordered_map<const eng::Texture*, Tex> textures_;
    std::vector<SDL_Texture*> texts_;
};

template <class F>
double msPerFrame(F&& f) {
    f();
    f(); // warm: uploads, rasterised texts
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kFrames;
}

// Stays false once a scene has missed the goal. It decides only the closing message, not the exit
// status.
bool allMet = true;

// Builds the list from the UI as it stands at this point of the script and gives the same list to
// both sides, so they draw identical content.
void measure(const std::string& scene) {
    eng::render::DrawList list;
    list.width = eng::Screen::width();
    list.height = eng::Screen::height();
    eng::ui::buildDrawList(list);
    eng::sdl::OffscreenRenderer off(list.width, list.height);
    double game = msPerFrame([&] { off.render(list); });
    const eng::sdl::Renderer::Stats st = off.renderer()->lastFrame();
    BareProgram bare(list.width, list.height, list);
    double yard = msPerFrame([&] { bare.draw(); });
    // Turns pixel counts into screens: at 1080x1920 a screen is 2,073,600 pixels, so 4,147,200
    // blended pixels print as 2.0.
    const double screen = double(list.width) * double(list.height);
    const double ratio = game / yard;
    allMet = allMet && ratio <= kGoal;
    std::printf("  %-20s %4zu items  game %6.2f ms  bare SDL %6.2f ms  ratio %.2f %s  blended %.1f screens, "
                "unblended %.1f, clears %zu\n",
                scene.c_str(), list.commands.size(), game, yard, ratio, ratio <= kGoal ? "(meets <= 1.2)" : "(over 1.2)",
                double(st.blendedPixels) / screen, double(st.unblendedPixels) / screen, st.clears);
}

// The scenes as a player reaches them, one "bench NAME" per scene.
const char* kScript = R"(set pref firstLaunch 1
frames 40
bench start menu
press World map
wait 1
expect scene WorldSelection
bench world map
tap World1
wait 1
press Open levels
wait 1
expect scene LevelSelection
bench level list
key back
wait 1
key back
wait 1
expect scene StartMenu
press World map
wait 1
tap World3
wait 1
expect scene LockedWorld
bench locked world
key back
wait 1
key back
wait 1
expect scene StartMenu
press Word game
wait 1.5
expect scene WordGame
press Play
wait 1.5
expect text Level 1
bench word game level
tap RevealButton
wait 0.3
press any I
wait 0.3
press any G
wait 0.3
press any E
wait 0.3
press any R
wait 1.5
expect text TIGER
bench level complete
)";

} // namespace

int main() {
    const std::string assets = std::string(MENAGERIE_SOURCE_DIR) + "/assets";
    // The asset roots are set before the services are wired and the first scene starts.
    eng::files::setDataPath(assets);
    eng::Resources::setRoot(assets + "/resources");
    eng::Resources::setStreamingRoot(assets + "/streaming");
    eng::test::RunnerConfig cfg;
    eng::test::Runner runner(cfg);
    app::wireServices();
    app::registerScenes(runner.scenes());
    if (!runner.start()) return 1;

    std::printf("scene frame, SDL software renderer offscreen, %dx%d, %d frames each (goal: ratio <= %.1f):\n",
                eng::Screen::width(), eng::Screen::height(), kFrames, kGoal);
    app::ScriptDriver driver;
    // Registered before the run because the script uses it; the rest of the line, such as "start
    // menu", becomes the scene's name in the table.
    driver.add("bench", [](app::ScriptContext&, const app::CommandArgs& a) -> std::string {
        measure(a.rest);
        return {};
    });
    app::ScriptContext ctx{runner, std::cout};
    std::istringstream script(kScript);
    // The exit status comes from the script alone, so a failed step shows in it while a slow scene
    // does not.
    int status = driver.run(script, ctx, std::cerr);
    if (!allMet) std::printf("  not every scene meets the goal\n");
    return status;
}
