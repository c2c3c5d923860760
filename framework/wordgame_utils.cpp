/*
 * Nothing is stored here between calls, so the helpers need no order; they work from their
 * arguments and from the engine's state at that moment, such as the screen size, main camera,
 * pointer and node tree. The two file searches share realSubfolders but walk differently: FindFile
 * goes depth first through findIn and stops at the first match, while GetFilesRecursively goes
 * breadth first and filters names with wildcardMatch. SwitchToRect applies pivotOffset at both of
 * its ends. A missing node, main camera or folder gives an empty or zero result, in some cases
 * with a logged warning.
 */
#include "framework/wordgame_utils.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <numeric>
#include <system_error>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/bridge.h"
#include "engine/render/camera.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "engine/util/digest.h"
#include "engine/util/text.h"
#include "framework/json_writer.h"

namespace WordGame {

namespace {

// '*' matches any run (also empty), '?' exactly one byte; everything else literally.
bool wildcardMatch(std::string_view pattern, std::string_view name) {
    // Greedy scan with one retry point: starP is the latest '*' and starN the place in the name
    // where its run currently ends. On a mismatch the run grows by one byte and matching resumes
    // after the star. With "*.json" and "a.b.json" the first dot matches, 'j' fails against 'b',
    // and the run grows until it covers "a.b".
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so whatever pattern is left after skipping stars must be empty:
    // "a*" accepts "a", "a?" does not.
    return p == pattern.size();
}

// Cuts at the last dot, so "a.tar.gz" becomes "a.tar" and a name that starts with its sole dot
// becomes empty.
std::string_view withoutExtension(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

// Subfolders to descend into; a link to a folder could lead back up the tree, so it is skipped.
std::vector<std::string> realSubfolders(const std::string& dir) {
    std::vector<std::string> out;
    for (const std::string& name : eng::files::listDirs(dir)) {
        std::string full = eng::files::join(dir, name);
        std::error_code ec;
        // The error-code overload reports failure without throwing; a folder whose status can't be
        // read is left out like a link.
        if (std::filesystem::is_symlink(full, ec) || ec) continue;
        out.push_back(std::move(full));
    }
    return out;
}

// Searches the first subfolder to its full depth before the second, so a deeply nested match there
// wins over a shallower one in a later subfolder.
std::optional<std::string> findIn(std::string_view fileName, const std::string& dir) {
    for (const std::string& name : eng::files::listFiles(dir))
        if (withoutExtension(name) == fileName) return eng::files::join(dir, name);
    for (const std::string& sub : realSubfolders(dir))
        if (auto found = findIn(fileName, sub)) return found;
    return std::nullopt;
}

// Own-space offset of the pivot from the rectangle's corner, relative to the pivot itself;
// zero for every element, kept so the conversion reads as the rectangle formula does.
eng::Vector2 pivotOffset(const eng::Node& e) {
    eng::Rect r = e.rect();
    eng::Vector2 pivot = e.pivot();
    // A width of 100 with pivot 0.5 and xMin -50 gives 100 * 0.5 - 50 = 0.
    return {r.width * pivot.x + r.xMin(), r.height * pivot.y + r.yMin()};
}

} // namespace

double Utilities::SystemTimeInMilliseconds() { return eng::WallClock::utcMs(); }

float Utilities::XScale() { return float(eng::Screen::width()) / 1080.0f; }
float Utilities::YScale() { return float(eng::Screen::height()) / 1920.0f; }

float Utilities::WorldHeight() {
    const eng::Camera* cam = eng::Camera::main();
    return cam ? 2 * cam->orthographicSize : 0;
}

// A half-height of 9.6 and an aspect of 0.5625 give 2 * 9.6 * 0.5625 = 10.8 units.
float Utilities::WorldWidth() {
    const eng::Camera* cam = eng::Camera::main();
    return cam ? 2 * cam->orthographicSize * cam->aspect() : 0;
}

eng::Vector2 Utilities::MousePosition() {
    // A touch still exists in the frame it ends in.
    return eng::Input::pointerHeld() || eng::Input::pointerUp() ? eng::Input::pointerPosition() : eng::Vector2{};
}

bool Utilities::MouseDown() { return eng::Input::pointerDown(); }
bool Utilities::MouseUp() { return eng::Input::pointerUp(); }
// Exact opposite of the condition in MousePosition, which therefore returns the zero vector
// whenever this is true.
bool Utilities::MouseNone() { return !eng::Input::pointerHeld() && !eng::Input::pointerUp(); }

eng::ui::Canvas* Utilities::GetCanvas(const eng::Node* transform) {
    for (const eng::Node* n = transform; n; n = n->parent())
        if (auto* canvas = n->getComponent<eng::ui::Canvas>()) return canvas;
    return nullptr;
}

eng::TexturePtr Utilities::CreateTexture(int width, int height, eng::Color color) {
    auto texture = std::make_shared<eng::Texture>(width, height, eng::TextureFormat::ARGB32, false);
    texture->filter = eng::FilterMode::Point;
    texture->fill(color);
    texture->apply();
    return texture;
}

char16_t Utilities::CharToLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

int32_t Utilities::GCD(int32_t a, int32_t b) {
    // The largest common divisor not above the smaller argument is the gcd itself, so the
    // count-down search reduces to Euclid's algorithm once both arguments are at least 2.
    if (std::min(a, b) < 2) return 1;
    // The check above has to come first: std::gcd works on absolute values and gives 5 for (0, 5),
    // where this method answers 1.
    int32_t g = std::gcd(a, b);
    return g >= 2 ? g : 1;
}

void Utilities::CallExternalAndroid(std::string_view methodname, std::vector<std::string> args) {
    eng::platform::NativeBridge::get().callActivity(methodname, std::move(args));
}

std::string Utilities::ConvertToJsonString(const eng::json::Json& data, bool addQuoteEscapes) {
    // The namespace qualifier is needed: unqualified, the name would find this member and recurse
    // without end.
    return WordGame::ConvertToJsonString(data, addQuoteEscapes);
}

void Utilities::SetLayer(eng::Node* gameObject, int layer, bool applyToChildren) {
    if (!gameObject) {
        eng::log::warning("Utilities.SetLayer: no scene object given");
        return;
    }
    gameObject->setLayer(layer);
    if (!applyToChildren) return;
    for (eng::Node* child : gameObject->children()) SetLayer(child, layer, true);
}

std::vector<std::vector<std::string>> Utilities::ParseCSVFile(std::string_view fileContents, char delimiter) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : eng::text::split(fileContents, '\n'))
        rows.push_back(eng::text::split(line, delimiter));
    return rows;
}

void Utilities::DestroyAllChildren(eng::Node* parent) {
    if (!parent) {
        eng::log::warning("Utilities.DestroyAllChildren: no parent given");
        return;
    }
    // Iterates over a copy, so the loop holds even if destroying a child changes the parent's own
    // list.
    const std::vector<eng::Node*> children = parent->children();
    for (size_t i = children.size(); i-- > 0;) eng::destroy(children[i]);
}

std::optional<std::string> Utilities::FindFile(std::string_view fileName, const std::string& directory) {
    if (!eng::files::isDir(directory)) {
        eng::log::warning("Utilities.FindFile: no folder '" + directory + "'");
        return std::nullopt;
    }
    return findIn(fileName, directory);
}

std::vector<std::string> Utilities::GetFilesRecursively(const std::string& path, std::string_view searchPatter) {
    std::vector<std::string> result;
    if (!eng::files::isDir(path)) return result;
    std::deque<std::string> queue{path};
    while (!queue.empty()) {
        // Moved out before pop_front, which destroys the queue's front element.
        std::string dir = std::move(queue.front());
        queue.pop_front();
        for (const std::string& name : eng::files::listFiles(dir))
            if (wildcardMatch(searchPatter, name)) result.push_back(eng::files::join(dir, name));
        // Subfolders join at the back, so folders a and b are both listed before a/c.
        for (std::string& sub : realSubfolders(dir)) queue.push_back(std::move(sub));
    }
    return result;
}

std::string Utilities::CalculateMD5Hash(std::string_view input) {
    std::string ascii;
    ascii.reserve(input.size());
    for (char32_t c : eng::text::toUtf32(input)) ascii += c < 0x80 ? char(c) : '?';
    return eng::digest::md5Hex(ascii);
}

eng::Vector2 Utilities::Rotate(eng::Vector2 v, float degrees) {
    // The factor is pi / 180; rotating (1, 0) by 90 degrees gives about (0, 1).
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

eng::Vector2 Utilities::SwitchToRect(const eng::Node* from, const eng::Node* to) {
    if (!from || !to) {
        eng::log::warning("Utilities.SwitchToRect: missing element");
        return {};
    }
    // On an overlay canvas world units are screen pixels.
    eng::Vector3 world = from->position();
    eng::Vector2 screen = eng::Vector2{world.x, world.y} + pivotOffset(*from);

    // Cast the screen point along the view axis onto the plane of `to`, in `to`'s own space.
    eng::Vector2 local{};
    auto nearPoint = to->worldToLocal({screen.x, screen.y, 0.0f});
    auto farPoint = to->worldToLocal({screen.x, screen.y, 1.0f});
    // If either conversion yields nothing, or the ray runs parallel to the plane, `local` stays
    // zero.
    if (nearPoint && farPoint) {
        eng::Vector3 dir = *farPoint - *nearPoint;
        if (std::fabs(dir.z) > 1e-12f) {
            // Solves for z = 0 along the ray: a near z of 2 and a dir.z of -4 give t = 0.5,
            // halfway between the two points.
            float t = -nearPoint->z / dir.z;
            local = {nearPoint->x + dir.x * t, nearPoint->y + dir.y * t};
        }
    }
    return local - pivotOffset(*to);
}

} // namespace WordGame
