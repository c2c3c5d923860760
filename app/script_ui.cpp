// The scripted driver's commands that touch the screen: taps, drags, the back key held,
// screenshots and what is visible. Script coordinates are screenshot pixels: x to the right,
// y down from the top edge (the engine's own screen pixels run up from the bottom).
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "app/script.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/sdl/ad_overlay.h"
#include "engine/sdl/offscreen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/render_pass.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/numbers.h"
#include "framework/dialog_controller.h"

namespace app {

namespace {

eng::Vector2 toEngine(float x, float y) { return {x, float(eng::Screen::height()) - y}; }
eng::Vector2 toScript(eng::Vector2 p) { return {p.x, float(eng::Screen::height()) - p.y}; }

std::string describe(const eng::Node* n) { return n ? "\"" + n->name() + "\"" : std::string("nothing"); }

// Why a tap at the node's centre does not reach it: what lies over it, or that nothing there
// takes taps at all.
std::string notReached(const eng::Node& n, const eng::Node* hit) {
    if (hit) return "node " + describe(&n) + " is covered by " + describe(hit);
    return "a tap at the centre of " + describe(&n) + " reaches nothing: no graphic there takes taps";
}

// A node is visible when it is active, lies (at least partly) on the screen and is not faded out.
bool isVisible(const eng::Node& n) {
    if (!n.activeInHierarchy()) return false;
    if (n.isUIRect()) {
        eng::Rect r = eng::ui::screenRectOf(n);
        if (r.width <= 0 || r.height <= 0) return false;
        if (r.xMax() < 0 || r.yMax() < 0 || r.x > float(eng::Screen::width()) || r.y > float(eng::Screen::height())) return false;
        if (eng::ui::groupAlphaOf(n) <= 0.001f) return false;
        // A mask above (a scroll view's viewport) hides what lies wholly outside it.
        for (const eng::Node* a = n.parent(); a; a = a->parent()) {
            if (!a->getComponent<eng::ui::RectMask>()) continue;
            eng::Rect m = eng::ui::screenRectOf(*a);
            if (r.xMax() <= m.x + 0.5f || r.x >= m.xMax() - 0.5f || r.yMax() <= m.y + 0.5f || r.y >= m.yMax() - 0.5f)
                return false;
        }
    }
    return true;
}

std::vector<eng::Node*> liveNamed(const std::string& name) {
    std::vector<eng::Node*> out;
    if (name.find('/') != std::string::npos) {
        if (eng::Node* n = eng::findByName(name)) out.push_back(n);
        return out;
    }
    eng::forEachLiveNode([&](eng::Node& n) {
        if (n.name() == name) out.push_back(&n);
    });
    return out;
}

// The text a node shows, or one of its children shows (the caption of a button).
bool showsText(const eng::Node& n, const std::string& text) {
    for (eng::Component* c : n.components())
        if (c->shownText() == text) return true;
    for (eng::Node* ch : n.children())
        if (ch->activeInHierarchy() && showsText(*ch, text)) return true;
    return false;
}

std::string tapNodeChecked(ScriptContext& c, eng::Node& n) {
    if (!isVisible(n)) return "node " + describe(&n) + " is not visible";
    if (!n.isUIRect()) {
        // A world-space sprite: aimed at through its collider, checked by the same hit test.
        auto centre = colliderScreenCentre(n);
        if (!centre) return "node " + describe(&n) + " has no place on screen (no UI rect, no collider)";
        auto hit = eng::ui::hitTestForTap(*centre);
        const eng::Node* reached = hit.receiver ? hit.receiver : hit.hit;
        if (!hit.eventSystemActive) return "no event system is active, so no tap reaches " + describe(&n);
        if (!reached || (reached != &n && !reached->isChildOf(&n) && !n.isChildOf(reached)))
            return notReached(n, hit.hit);
        eng::ui::tapAt(*centre);
        c.host.runFrames(3);
        return {};
    }
    auto hit = eng::ui::hitTestNode(n);
    if (!hit.eventSystemActive) return "no event system is active, so no tap reaches " + describe(&n);
    if (hit.covered) return notReached(n, hit.hit);
    if (!hit.interactable) return "node " + describe(&n) + " is not interactable";
    eng::ui::tapNode(n);
    c.host.runFrames(3);
    return {};
}

void registerUi(ScriptDriver& d) {
    d.add("tap", [](ScriptContext& c, const CommandArgs& a) -> std::string {
        if (a.words.size() == 2) {
            auto x = eng::parseDouble(a.words[0]), y = eng::parseDouble(a.words[1]);
            if (x && y) {
                eng::ui::tapAt(toEngine(float(*x), float(*y)));
                c.host.runFrames(3);
                return {};
            }
        }
        if (a.rest.empty()) return "usage: tap NAME|PATH or tap X Y";
        auto nodes = liveNamed(a.rest);
        if (nodes.empty()) return "no active node named \"" + a.rest + "\"";
        for (eng::Node* n : nodes)
            if (isVisible(*n)) return tapNodeChecked(c, *n);
        return tapNodeChecked(c, *nodes.front());
    });
    d.add("press", [](ScriptContext& c, const CommandArgs& a) -> std::string {
        // "press any TEXT" takes the first of several equal nodes in reading order (letter tiles
        // repeat letters); plain "press TEXT" insists on exactly one.
        const bool any = a.rest.rfind("any ", 0) == 0 && a.rest.size() > 4;
        const std::string text = any ? a.rest.substr(4) : a.rest;
        if (text.empty()) return "usage: press [any] TEXT";
        // The innermost interactable node whose text, or a child's, equals TEXT.
        std::vector<eng::Node*> found;
        eng::forEachLiveNode([&](eng::Node& n) {
            if (!isVisible(n) || !showsText(n, text)) return;
            auto hit = eng::ui::hitTestNode(n);
            if (hit.clickHandler != &n || !hit.interactable) return;
            found.push_back(&n);
        });
        // Keep the innermost: drop any node that has another found node inside it.
        std::vector<eng::Node*> inner;
        for (eng::Node* n : found) {
            bool hasInner = false;
            for (eng::Node* m : found)
                if (m != n && m->isChildOf(n)) hasInner = true;
            if (!hasInner) inner.push_back(n);
        }
        if (inner.empty()) return "no visible interactable node shows \"" + text + "\"";
        if (any && inner.size() > 1) {
            auto key = [](eng::Node* n) {
                eng::Vector2 p = eng::ui::screenCentreOf(*n).value_or(eng::Vector2{});
                return std::pair(-std::lround(p.y), std::lround(p.x));  // top row first, then left
            };
            std::stable_sort(inner.begin(), inner.end(), [&](eng::Node* x, eng::Node* y) { return key(x) < key(y); });
            inner.resize(1);
        }
        if (inner.size() > 1) {
            std::string names;
            for (eng::Node* n : inner) names += " " + describe(n);
            return "several nodes show \"" + text + "\":" + names;
        }
        return tapNodeChecked(c, *inner.front());
    });
    d.add("drag", [](ScriptContext& c, const CommandArgs& a) -> std::string {
        // A path of two or more points, then the seconds it takes; the time is spread over the
        // legs by their length, so the finger moves at one speed (the letter wheel is played
        // along the letters of a word).
        const char* usage = "usage: drag X1 Y1 X2 Y2 [X3 Y3 ...] SECONDS";
        if (a.words.size() < 5 || a.words.size() % 2 == 0) return usage;
        std::vector<double> v;
        for (const std::string& w : a.words) {
            auto p = eng::parseDouble(w);
            if (!p || !std::isfinite(*p)) return usage;
            v.push_back(*p);
        }
        const double seconds = v.back();
        if (seconds < 0) return usage;
        std::vector<eng::Vector2> path;
        for (size_t i = 0; i + 1 < v.size(); i += 2) path.push_back(toEngine(float(v[i]), float(v[i + 1])));
        double length = 0;
        for (size_t i = 1; i < path.size(); ++i) length += (path[i] - path[i - 1]).magnitude();
        const int frames = std::max(int(path.size()) - 1, int(std::lround(seconds * 60)));
        eng::Input::injectPointerDown(path.front());
        c.host.step();
        size_t leg = 1;
        double legStart = 0; // path length before the current leg
        for (int i = 1; i <= frames; ++i) {
            const double at = length > 0 ? length * i / frames : 0;
            while (leg + 1 < path.size() && legStart + (path[leg] - path[leg - 1]).magnitude() < at) {
                legStart += (path[leg] - path[leg - 1]).magnitude();
                ++leg;
            }
            const double legLength = (path[leg] - path[leg - 1]).magnitude();
            const float t = legLength > 0 ? float(std::min(1.0, (at - legStart) / legLength)) : 1.0f;
            eng::Input::injectPointerMove(path[leg - 1] + (path[leg] - path[leg - 1]) * t);
            c.host.step();
        }
        eng::Input::injectPointerUp(path.back());
        c.host.runFrames(2);
        return {};
    });
    d.add("hold back", [](ScriptContext& c, const CommandArgs& a) -> std::string {
        auto s = a.words.empty() ? std::nullopt : eng::parseDouble(a.words[0]);
        if (!s || *s < 0) return "usage: hold back SECONDS";
        eng::Input::injectKeyDown(eng::Key::Back);
        c.host.runSeconds(*s);
        eng::Input::injectKeyUp(eng::Key::Back);
        c.host.runFrames(1);
        return {};
    });
    d.add("shot", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (a.rest.empty()) return "usage: shot FILE.png";
        eng::render::DrawList list;
        list.width = eng::Screen::width();
        list.height = eng::Screen::height();
        eng::ui::buildDrawList(list);
        eng::sdl::appendAdOverlay(list);
        if (!eng::sdl::saveScreenshot(list, a.rest)) return "could not save the screenshot " + a.rest;
        return {};
    });
    d.add("expect visible", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (a.rest.empty()) return "usage: expect visible NAME";
        auto nodes = liveNamed(a.rest);
        if (nodes.empty()) return "expected " + a.rest + " visible, found no active node of that name";
        for (eng::Node* n : nodes)
            if (isVisible(*n)) return {};
        return "expected " + a.rest + " visible, found it hidden (off screen, empty or faded out)";
    });
    d.add("expect dialog", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (a.rest.empty()) return "usage: expect dialog N|none";
        DialogController* dc = DialogController::instance.get();
        int current = dc ? dc->CurrentDialogType() : -1;
        std::string found = current < 0 ? "none" : std::to_string(current);
        if (a.rest == "none") return current < 0 ? std::string() : "expected no dialog, found dialog " + found;
        auto want = eng::parseInt(a.rest);
        if (!want) return "usage: expect dialog N|none";
        return current == *want ? std::string() : "expected dialog " + a.rest + ", found " + found;
    });
    d.add("expect text", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (a.rest.empty()) return "usage: expect text TEXT";
        bool found = false;
        std::vector<std::string> shown;
        eng::forEachLiveNode([&](eng::Node& n) {
            if (!isVisible(n)) return;
            for (eng::Component* c : n.components()) {
                std::string t = c->shownText();
                if (t.empty()) continue;
                if (t == a.rest) found = true;
                if (shown.size() < 12) shown.push_back(t);
            }
        });
        if (found) return {};
        std::string list;
        for (auto& s : shown) list += " \"" + s + "\"";
        return "expected text \"" + a.rest + "\", found" + (list.empty() ? std::string(" no visible text") : list);
    });
}

} // namespace

// Extra lines for the tree dump: the screen rectangle of each visible UI node.
std::string screenRectText(const eng::Node& n) {
    if (!n.isUIRect() || !isVisible(n)) return {};
    eng::Rect r = eng::ui::screenRectOf(n);
    eng::Vector2 topLeft = toScript({r.x, r.yMax()});
    return " [" + eng::formatG7(topLeft.x) + "," + eng::formatG7(topLeft.y) + " " + eng::formatG7(r.width) + "x" +
           eng::formatG7(r.height) + "]";
}

void registerUiCommands(ScriptDriver& d) { registerUi(d); }

} // namespace app
