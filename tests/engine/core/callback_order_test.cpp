// Callback order at the edges: creation an onCreate triggers on its own node, components created
// during a start phase, and pause delivery.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace eng;

namespace {

std::vector<std::string> calls;

struct Mark : Component {
    ENG_COMPONENT(Mark, "Test.Mark")
public:
    std::string id = "?";
    std::function<void(Mark&)> inCreate, inStart;
    void onCreate() override {
        calls.push_back(id + ".create");
        if (inCreate) inCreate(*this);
        calls.push_back(id + ".create.end");
    }
    void onEnable() override { calls.push_back(id + ".enable"); }
    void onStart() override {
        calls.push_back(id + ".start");
        if (inStart) inStart(*this);
    }
    void onUpdate() override { calls.push_back(id + ".update"); }
    void onPause(bool paused) override { calls.push_back(id + (paused ? ".pause" : ".resume")); }
};

Mark* mark(Node* n, std::string id) {
    auto* m = n->addComponent<Mark>();
    m->id = std::move(id);
    return m;
}

class CallbackOrder : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Engine engine;
};

// An onCreate that adds a component to its own node: the new one is created (and the caller
// enabled) only after the caller's onCreate has returned, in the order added.
TEST_F(CallbackOrder, CreationAnOnCreateTriggersOnItsOwnNodeWaitsForItToReturn) {
    auto adds = [](Mark& self) {
        Mark* added = mark(&self.node(), "added");
        EXPECT_FALSE(added->hasCreated());
        mark(Node::create("elsewhere"), "elsewhere"); // another node: synchronous as ever
    };
    // The one on another node is created inside addComponent, before mark() names it: "?".
    const std::vector<std::string> expected{
        "owner.create",   "?.create",       "?.create.end",     "?.enable",     "owner.create.end",
        "owner.enable",   "sibling.create", "sibling.create.end", "sibling.enable", "added.create",
        "added.create.end", "added.enable", "child.create",     "child.create.end", "child.enable"};

    // In a scene's activation pass.
    engine.scenes().add(0, "A", [&] {
        Node* n = Node::create("n");
        mark(n, "owner")->inCreate = adds;
        mark(n, "sibling");
        mark(Node::create("c", n), "child");
    });
    engine.startWith(0);
    EXPECT_EQ(calls, expected);

    // And when a live node is activated.
    calls.clear();
    Node* n = Node::create("later");
    n->setActive(false);
    mark(n, "owner")->inCreate = adds;
    mark(n, "sibling");
    mark(Node::create("c", n), "child");
    n->setActive(true);
    EXPECT_EQ(calls, expected);
}

// A component created during a start phase starts in that phase; the phase repeats until
// nothing is pending, so a chain of them all start before the frame's first update.
TEST_F(CallbackOrder, StartPhaseRepeatsForComponentsCreatedDuringIt) {
    engine.scenes().add(0, "A", [] {
        mark(Node::create("root"), "first")->inStart = [](Mark&) {
            mark(Node::create("second"), "second")->inStart = [](Mark&) { mark(Node::create("third"), "third"); };
        };
    });
    engine.startWith(0);
    calls.clear();
    engine.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first.start", "?.create", "?.create.end", "?.enable", "second.start",
                                               "?.create", "?.create.end", "?.enable", "third.start", "first.update",
                                               "second.update", "third.update"}));
}

// Pause goes to every created component on an active node, enabled or not, and to none under
// an inactive node.
TEST_F(CallbackOrder, PauseReachesDisabledComponentsOfActiveNodes) {
    engine.scenes().add(0, "A", [] {
        Node* on = Node::create("on");
        mark(on, "enabled");
        mark(on, "disabled")->setEnabled(false);
        Node* off = Node::create("off");
        mark(off, "underInactive");
    });
    engine.startWith(0);
    engine.step();
    findByName("off")->setActive(false); // created, then deactivated
    calls.clear();
    engine.setPaused(true);
    engine.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"enabled.pause", "disabled.pause"}));
    calls.clear();
    engine.setPaused(false);
    engine.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"enabled.resume", "disabled.resume", "enabled.update"}));
}

} // namespace
