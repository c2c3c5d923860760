// A headless screenshot (the script's "shot": the frame drawn offscreen and written as a PNG
// file) against one PNG encode of the same frame from memory. Both are timed on the start menu
// and the word game's first level, after a first shot has uploaded the textures and rasterised
// the texts, as every shot of a run after the first finds them. The shot includes the draw, the
// file write and the encode; the yardstick is the encode alone.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/shipped_game.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/sdl/offscreen.h"
#include "engine/storage/prefs.h"
#include "engine/ui/render_pass.h"
#include "engine/ui/widgets.h"

namespace {

template <class F>
double msPerCall(int n, F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

void measure(const char* what, const std::string& file) {
    eng::render::DrawList list;
    list.width = eng::Screen::width();
    list.height = eng::Screen::height();
    eng::ui::buildDrawList(list);
    eng::sdl::saveScreenshot(list, file);  // uploads and rasterises, as the run's first shot does
    const int n = 8;
    double shot = msPerCall(n, [&] { eng::sdl::saveScreenshot(list, file); });
    eng::sdl::OffscreenRenderer off(list.width, list.height);
    off.render(list);
    std::vector<uint8_t> rgba = off.rgba();
    const std::ptrdiff_t stride = std::ptrdiff_t(list.width) * 4;
    double encode = msPerCall(n, [&] {
        std::string png = eng::encodePNG(rgba.data() + stride * (list.height - 1), list.width, list.height, -stride,
                                         eng::PixelOrder::RGBA);
        if (png.empty()) std::printf("encode failed\n");
    });
    std::printf("  %-22s shot %7.2f ms, one PNG encode %7.2f ms, ratio %.2f (goal <= 2)\n", what, shot, encode,
                shot / encode);
}

} // namespace

int main() {
    bench::UseSourceAssets();
    eng::test::Runner runner;
    if (!bench::StartShippedGame(runner, true)) return 1;
    runner.runFrames(60);
    const std::string file = (std::filesystem::path(runner.privateFolder()) / "shot.png").string();
    std::printf("headless screenshot, 1080x1920:\n");
    measure("start menu", file);
    if (eng::Node* n = eng::findByName("WordGameButton")) eng::ui::tapNode(*n);
    runner.runFrames(90);
    if (eng::Node* n = eng::findByName("PlayButton")) eng::ui::tapNode(*n);
    runner.runFrames(90);
    measure("word game level 1", file);
    return 0;
}
