// A draw list rebuilt into the same object every frame (reused commands, kept screen vertices)
// must equal one built fresh, whatever changed in between.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

// Stricter than comparing floats: 0.0f and -0.0f count as different. Padding bytes would be
// compared too, so use it only for plain types without padding.
template <class T>
bool sameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// Returns void because ASSERT_EQ leaves the function with a bare return. The size checks are
// asserts since the loops index both lists with the same counter.
void expectSame(const render::DrawList& a, const render::DrawList& b, const std::string& step) {
    ASSERT_EQ(a.commands.size(), b.commands.size()) << step;
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const render::Command &x = a.commands[i], &y = b.commands[i];
        SCOPED_TRACE(step + ", command " + std::to_string(i));
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.texture, y.texture);
        EXPECT_EQ(x.indices, y.indices);
        ASSERT_EQ(x.vertices.size(), y.vertices.size());
        for (size_t v = 0; v < x.vertices.size(); ++v) EXPECT_TRUE(sameBits(x.vertices[v], y.vertices[v])) << "vertex " << v;
        EXPECT_EQ(x.text.text, y.text.text);
        EXPECT_EQ(x.text.fontSize, y.text.fontSize);
        EXPECT_TRUE(sameBits(x.text.origin, y.text.origin));
        EXPECT_TRUE(sameBits(x.text.color, y.text.color));
        EXPECT_EQ(x.text.paragraph, y.text.paragraph);
        EXPECT_EQ(x.text.layoutWidth, y.text.layoutWidth);
        EXPECT_EQ(x.clip.has_value(), y.clip.has_value());
        EXPECT_EQ(x.particles, y.particles);
    }
}

// Handles the steps use to change a scene. Each scene gets its own set, so one step list can run
// against many scenes.
struct Ui {
    Node* root;
    ui::Image *a, *b;
    ui::Text* text;
};

// Needs a live uitest::Scene, which both callers create first. It has to build the same content
// each time, or the two lists would differ for reasons unrelated to reuse.
Ui buildUi() {
    Ui u;
    u.root = &uitest::overlayCanvas("C")->node();
    u.a = uitest::imageBox(u.root, "A", {100, 100}, {80, 40}, {1, 0, 0, 1});
    u.b = uitest::imageBox(u.root, "B", {300, 200}, {60, 60}, {0, 1, 0, 0.5f});
    Node* label = uitest::box(u.root, "Label", {200, 400}, {300, 50});
    u.text = label->addComponent<ui::Text>();
    u.text->setText("Level 12");
    u.text->setFontSize(30);
    return u;
}

// Each step is drawn into one kept list after every step, and compared with a new scene that
// made the same changes and draws once (no reused commands, no kept vertices).
TEST(DrawListReuse, RebuiltListEqualsAFreshOneAfterEachChange) {
    // The steps are cumulative and their order matters: "all back" undoes the two steps before it,
    // and "text gone" then starts with everything visible again.
    const std::vector<std::pair<std::string, std::function<void(Ui&)>>> steps = {
        {"first frame", [](Ui&) {}},
        {"nothing changed", [](Ui&) {}},
        {"colour", [](Ui& u) { u.a->setColor({0.2f, 0.3f, 0.4f, 1}); }},
        {"tint", [](Ui& u) { u.b->setTint({1, 1, 1, 0.25f}); }},
        {"moved", [](Ui& u) { u.a->node().setAnchoredPosition({140, 90}); }},
        {"parent scaled", [](Ui& u) { u.root->setLocalScale({0.5f, 0.5f, 1}); }},
        {"resized", [](Ui& u) { u.b->node().setSizeDelta({10, 90}); }},
        {"text changed", [](Ui& u) { u.text->setText("A much longer caption"); }},
        {"one hidden", [](Ui& u) { u.a->node().setActive(false); }},
        {"one disabled", [](Ui& u) { u.b->setEnabled(false); }},
        {"all back", [](Ui& u) {
             u.a->node().setActive(true);
             u.b->setEnabled(true);
         }},
        {"text gone", [](Ui& u) { u.text->setText(""); }},
    };
    // Declared outside the block so the lists outlive the first scene, which is gone before the
    // comparison scenes are built.
    std::vector<render::DrawList> kept;
    {
        uitest::Scene s;
        Ui u = buildUi();
        // One object for all steps, so each rebuild starts from the previous frame's commands.
        render::DrawList list;
        for (const auto& [name, change] : steps) {
            change(u);
            s.runner.step();
            ui::buildDrawList(list);
            // A copy, because the next pass rebuilds the list in place.
            kept.push_back(list);
        }
    }
    // For step k, a new scene replays changes 0 to k and draws once. With k = 2 that is two empty
    // changes and then the colour.
    for (size_t k = 0; k < steps.size(); ++k) {
        uitest::Scene s;
        Ui u = buildUi();
        for (size_t i = 0; i <= k; ++i) steps[i].second(u);
        // One frame here against k + 1 frames in the kept run, so a step whose result depends on
        // the number of frames would fail.
        s.runner.step();
        expectSame(kept[k], s.draw(), steps[k].first);
    }
}

} // namespace
