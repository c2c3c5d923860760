/*
 * Each helper fills a default command and returns it by value, so a test can still change its
 * clip, vertices or indices before listing it.
 */
#pragma once
// Draw commands made by hand, for the renderer tests: a clear, a textured or plain quad, a text
// run.
#include <string>
#include <utility>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/util/math.h"

namespace test_draw {

// An empty viewport, the default, clears the list's whole area.
inline eng::render::Command clear(eng::Color c, eng::Rect viewport = {}) {
    eng::render::Command cmd;
    cmd.kind = eng::render::CommandKind::Clear;
    cmd.clearColor = c;
    cmd.viewport = viewport;
    return cmd;
}

// Without a texture the quad is plain `c`; with one, `c` tints it.
inline eng::render::Command quad(eng::Rect r, eng::Color c, eng::TexturePtr tex = nullptr) {
    eng::render::Command cmd;
    cmd.kind = eng::render::CommandKind::Geometry;
    cmd.texture = std::move(tex);
    // Counter-clockwise from the bottom left; y and v both grow upwards, so texture row 0 lands at
    // the bottom.
    cmd.vertices = {{{r.xMin(), r.yMin()}, c, {0, 0}},
                    {{r.xMax(), r.yMin()}, c, {1, 0}},
                    {{r.xMax(), r.yMax()}, c, {1, 1}},
                    {{r.xMin(), r.yMax()}, c, {0, 1}}};
    // Two triangles share the diagonal from corner 0 to 2.
    cmd.indices = {0, 1, 2, 0, 2, 3};
    return cmd;
}

inline eng::render::Command text(std::string s, eng::Vector2 origin, int size, eng::Color c = eng::Color::white(),
                                 bool bold = false, float scale = 1) {
    eng::render::Command cmd;
    cmd.kind = eng::render::CommandKind::TextRun;
    cmd.text.text = std::move(s);
    cmd.text.origin = origin;
    cmd.text.fontSize = size;
    cmd.text.color = c;
    cmd.text.bold = bold;
    // Multiplies the font size: 48 at 0.9 is about 43 px.
    cmd.text.scale = scale;
    return cmd;
}

} // namespace test_draw
