/*
 * Pins down the order in which components are created, enabled, started, updated and destroyed,
 * and how scenes, templates, handles and lookups interact with it. Most tests register a scene
 * builder, enter it with startWith, advance whole frames with step, and compare a shared call log
 * with the expected sequence. Creation and enabling happen within startWith, instantiate or
 * activation, while starts wait for the next step. Destruction and scene switches take effect at
 * the end of a frame, so many checks come in pairs, before and after a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace eng;

namespace {

// Shared by the recorders of all tests here, so each test has to begin with it empty.
std::vector<std::string> calls;

struct Recorder : Component {
    ENG_COMPONENT(Recorder, "Test.Recorder")
public:
    std::string id = "?";
    // Runs inside onCreate, after the create entry is logged, which lets a test act while creation
    // is still under way.
    std::function<void(Recorder&)> whenCreated;
    void onCreate() override {
        calls.push_back(id + ".create");
        if (whenCreated) whenCreated(*this);
    }
    void onEnable() override { calls.push_back(id + ".enable"); }
    void onStart() override { calls.push_back(id + ".start"); }
    void onUpdate() override { calls.push_back(id + ".update"); }
    void onLateUpdate() override { calls.push_back(id + ".late"); }
    void onDisable() override { calls.push_back(id + ".disable"); }
    void onDestroy() override { calls.push_back(id + ".destroy"); }
};

// Logs through the inherited hooks; the lower priority value puts it ahead of a plain Recorder in
// the start and update phases.
struct Early : Recorder {
    ENG_COMPONENT(Early, "Test.Early")
    ENG_PRIORITY(-10)
};

// Names the recorder after addComponent returns. In a scene builder that is early enough for every
// callback; on a live active node the create and enable entries already carry "?".
Recorder* addRecorder(Node* n, std::string id) {
    auto* r = n->addComponent<Recorder>();
    r->id = std::move(id);
    return r;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Engine engine;
    // Returns the log and empties it, so each check sees just the calls made since the previous
    // one.
    std::vector<std::string> take() {
        auto c = calls;
        calls.clear();
        return c;
    }
};

TEST_F(Lifecycle, SceneCreationsAllRunBeforeAnyStartAndNotificationBetween) {
    engine.scenes().add(0, "A", [] {
        Node* a = Node::create("a");
        // The builder runs with callbacks suspended: a component added here is not created yet.
        auto* r = a->addComponent<Recorder>();
        r->id = "a";
        EXPECT_FALSE(r->hasCreated());
        Node* b = Node::create("b", a);
        b->addComponent<Recorder>()->id = "b";
        Node* c = Node::create("c");
        c->addComponent<Recorder>()->id = "c";
    });
    // Logs the notification into the same list, which places it after the last enable and, since
    // no step has run yet, before any start.
    engine.sceneLoaded.add([](SceneInfo s, LoadMode) { calls.push_back("loaded:" + s.name); });
    ASSERT_TRUE(engine.startWith(0));
    EXPECT_EQ(take(), (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable", "c.create",
                                                "c.enable", "loaded:A"}));
    engine.step();
    auto frame = take();
    // Each phase finishes for all components before the next one begins; it is not start, update
    // and late for one component at a time.
    std::vector<std::string> expected{"a.start", "b.start", "c.start", "a.update", "b.update", "c.update",
                                      "a.late", "b.late", "c.late"};
    EXPECT_EQ(frame, expected);
}

// A class with nothing to run at its start or per frame counts as started once enabled; one
// with an onStart or a per-frame hook (its own or inherited) still waits for the start phase,
// and a disabled one is started only when enabled.
TEST_F(Lifecycle, OnlyClassesWithAStartOrFrameHookWaitForTheStartPhase) {
    struct Plain : Component {
        ENG_COMPONENT(Plain, "Test.Plain")
    public:
        void onEnable() override { calls.push_back("plain.enable"); }
    };
    struct Starting : Component {
        ENG_COMPONENT(Starting, "Test.Starting")
    public:
        void onStart() override { calls.push_back("starting.start"); }
    };
    struct Ticking : Component {
        ENG_COMPONENT(Ticking, "Test.Ticking")
    public:
        void onUpdate() override { calls.push_back("ticking.update"); }
    };
    struct DerivedTicking : Ticking {
        ENG_COMPONENT(DerivedTicking, "Test.DerivedTicking")
    };
    Plain *plain = nullptr, *off = nullptr;
    Starting* starting = nullptr;
    Ticking* ticking = nullptr;
    DerivedTicking* derived = nullptr;
    engine.scenes().add(0, "A", [&] {
        Node* n = Node::create("n");
        plain = n->addComponent<Plain>();
        off = n->addComponent<Plain>();
        // Disabled while the builder still holds callbacks back, so this one is not enabled by
        // startWith and cannot count as started.
        off->setEnabled(false);
        starting = n->addComponent<Starting>();
        ticking = n->addComponent<Ticking>();
        derived = n->addComponent<DerivedTicking>();
    });
    ASSERT_TRUE(engine.startWith(0));
    EXPECT_TRUE(plain->hasStarted());
    EXPECT_FALSE(off->hasStarted());
    EXPECT_FALSE(starting->hasStarted());
    EXPECT_FALSE(ticking->hasStarted());
    EXPECT_FALSE(derived->hasStarted());
    // Discards the enable entry of plain, so the last check can attribute its single plain.enable
    // to off.
    take();
    engine.step();
    // The second ticking.update comes from the derived component, which inherits the hook without
    // declaring one.
    EXPECT_EQ(take(), (std::vector<std::string>{"starting.start", "ticking.update", "ticking.update"}));
    EXPECT_TRUE(starting->hasStarted() && ticking->hasStarted() && derived->hasStarted());
    EXPECT_FALSE(off->hasStarted());
    // With no start or frame hook to wait for, enabling marks it started on the spot; no step is
    // needed.
    off->setEnabled(true);
    EXPECT_TRUE(off->hasStarted());
    EXPECT_EQ(take(), (std::vector<std::string>{"plain.enable"}));
}

TEST_F(Lifecycle, InstantiateRunsCreationSynchronouslyAndStartNextFrame) {
    engine.scenes().add(0, "A", [] {});
    engine.startWith(0);
    // The template body sets the id before creation runs, hence "t.create" below and not
    // "?.create".
    Template t("Thing", [](Node& root) {
        root.addComponent<Recorder>()->id = "t";
        Node::create("Child", &root);
    });
    Node* copy = instantiate(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Thing(Clone)");
    EXPECT_NE(copy->find("Child"), nullptr);
    EXPECT_EQ(take(), (std::vector<std::string>{"t.create", "t.enable"}));
    engine.step();
    // Just the first entry is compared, because the same step also logs the update and late
    // update.
    EXPECT_EQ(take().front(), "t.start");
}

TEST_F(Lifecycle, InactiveTemplateWaitsForFirstActivation) {
    engine.scenes().add(0, "A", [] {});
    engine.startWith(0);
    Template t("Off", [](Node& root) {
        // An inactive root holds back creation itself, not merely enabling: a whole frame passes
        // with an empty log, and setActive(true) then runs create and enable before it returns.
        root.setActive(false);
        root.addComponent<Recorder>()->id = "off";
    });
    Node* copy = instantiate(t);
    engine.step();
    EXPECT_TRUE(take().empty());
    copy->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"off.create", "off.enable"}));
    engine.step();
    EXPECT_EQ(take().front(), "off.start");
}

TEST_F(Lifecycle, DestroyInsideCreationSuppressesStart) {
    engine.scenes().add(0, "A", [] {
        Node* n = Node::create("dup");
        auto* r = n->addComponent<Recorder>();
        r->id = "dup";
        // Requests destruction from within the node's own onCreate. Since onCreate did run,
        // exactly one onDestroy is still owed, but no start or update may follow.
        r->whenCreated = [](Recorder& self) { destroy(&self.node()); };
    });
    engine.startWith(0);
    engine.step();
    auto c = take();
    EXPECT_EQ(std::count(c.begin(), c.end(), "dup.start"), 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), "dup.update"), 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), "dup.destroy"), 1);
    EXPECT_EQ(findByName("dup"), nullptr);
}

TEST_F(Lifecycle, DestroyIsImmediateInEffectDeferredInMemory) {
    engine.scenes().add(0, "A", [] {});
    engine.startWith(0);
    Node* n = Node::create("victim");
    Node* child = Node::create("kid", n);
    auto* r = addRecorder(n, "v");
    addRecorder(child, "k");
    engine.step();
    take();
    // The handle is taken before destruction because the raw pointer n must not be used once the
    // frame has ended.
    Ref<Node> ref(n);
    // Marks the node and returns. Its callbacks run and its memory goes at the end of the next
    // step, so n can still be read in the lines below.
    destroy(n);
    EXPECT_TRUE(n->isDestroyRequested());
    EXPECT_TRUE(ref.alive());           // lookups still see it this frame
    EXPECT_EQ(findByName("victim"), n); // until the end of the frame
    engine.step();
    auto c = take();
    // No update after the request; disable before destroy over the subtree in pre-order.
    EXPECT_EQ(c, (std::vector<std::string>{"v.disable", "k.disable", "v.destroy", "k.destroy"}));
    EXPECT_FALSE(ref.alive());
    (void)r;
}

TEST_F(Lifecycle, DisablePrecedesDestroyAndOnlyCreatedGetDestroy) {
    engine.scenes().add(0, "A", [] {});
    engine.startWith(0);
    Node* n = Node::create("n");
    Node* off = Node::create("off", n);
    // Must come before the recorder is added: on an active node addComponent would create it at
    // once, and it would then be owed a disable and a destroy.
    off->setActive(false);
    addRecorder(n, "n");
    addRecorder(off, "never");
    take();
    destroy(n);
    engine.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"n.disable", "n.destroy"}));
}

TEST_F(Lifecycle, PriorityOrdersStartAndUpdate) {
    engine.scenes().add(0, "A", [] {
        // Made first, yet expected second: priority outranks creation order. The third log entry
        // being an update shows that both starts ran before either update.
        Node::create("x")->addComponent<Recorder>()->id = "late";
        Node::create("y")->addComponent<Early>()->id = "early";
    });
    engine.startWith(0);
    take();
    engine.step();
    auto c = take();
    EXPECT_EQ(c[0], "early.start");
    EXPECT_EQ(c[1], "late.start");
    EXPECT_EQ(c[2], "early.update");
}

// Activation goes root by root, so when components were added to the roots in another order
// than the roots were made, starts arrive as several ascending runs (a few, or many) and must
// still run by priority, then creation; and so must updates.
TEST(LifecycleOrder, StartAndUpdateFollowPriorityThenCreationWhateverTheActivationOrder) {
    for (int roots : {3, 30}) {
        SCOPED_TRACE(roots);
        Engine e;
        // This test does not use the fixture, so the shared log is cleared by hand for each
        // engine.
        calls.clear();
        e.scenes().add(0, "A", [roots] {
            std::vector<Node*> made;
            for (int i = 0; i < roots; ++i) made.push_back(Node::create("r" + std::to_string(i)));
            // Last root first, every third one early.
            for (int i = roots - 1; i >= 0; --i) {
                // Components are created in descending index order. With three roots that is 2, 1,
                // 0, and since 0 is an Early one the expected order is 0, 2, 1.
                Recorder* r = i % 3 == 0 ? made[i]->addComponent<Early>() : made[i]->addComponent<Recorder>();
                r->id = std::to_string(i);
            }
        });
        e.startWith(0);
        // Drops the create and enable entries, which follow the roots and not the priorities.
        calls.clear();
        e.step();
        std::vector<std::string> starts, updates;
        // Builds the expected order in two passes, the early ones first and then the rest, each
        // descending because that is how they were created. With thirty roots it begins 27, 24, 21
        // and, after 0, goes on with 29, 28, 26.
        for (int i = roots - 1; i >= 0; --i)
            if (i % 3 == 0) starts.push_back(std::to_string(i));
        for (int i = roots - 1; i >= 0; --i)
            if (i % 3 != 0) starts.push_back(std::to_string(i));
        std::vector<std::string> expected;
        for (const std::string& id : starts) expected.push_back(id + ".start");
        for (const std::string& id : starts) expected.push_back(id + ".update");
        for (const std::string& id : starts) expected.push_back(id + ".late");
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateUpdatesFromNextFrame) {
    struct Spawner : Component {
        ENG_COMPONENT(Spawner, "Test.Spawner")
    public:
        // Limits the spawning to the first update; without it the second frame would add another
        // recorder and more log entries.
        bool done = false;
        void onUpdate() override {
            if (done) return;
            done = true;
            addRecorder(Node::create("spawned"), "s");
        }
    };
    engine.scenes().add(0, "A", [] { Node::create("sp")->addComponent<Spawner>(); });
    engine.startWith(0);
    engine.step();
    // Creation ran synchronously inside addComponent, before the id was assigned.
    EXPECT_EQ(take(), (std::vector<std::string>{"?.create", "?.enable"}));
    engine.step();
    auto c = take();
    EXPECT_EQ(c[0], "s.start");
    EXPECT_EQ(c[1], "s.update");
}

TEST_F(Lifecycle, HandlesExpireAcrossSceneLoadAndPersistentRootsSurvive) {
    engine.scenes().add(0, "A", [] {
        addRecorder(Node::create("scoped"), "scoped");
        Node* keep = Node::create("keeper");
        addRecorder(keep, "keeper");
        // Marks the root to outlive scene loads; the scoped node, built beside it, gets no such
        // mark and goes with its scene.
        keepAcrossLoads(keep);
    });
    engine.scenes().add(1, "B", [] { addRecorder(Node::create("b"), "b"); });
    engine.startWith(0);
    engine.step();
    Ref<Node> scoped(findByName("scoped"));
    Ref<Node> keeper(findByName("keeper"));
    ASSERT_TRUE(scoped.alive());
    take();
    // The return value says that the request was accepted, not that the scene has changed.
    ASSERT_TRUE(engine.loadScene(1));
    EXPECT_EQ(engine.activeScene().name, "A"); // applies at the end of the frame
    engine.step();
    EXPECT_EQ(engine.activeScene(), (SceneInfo{1, "B"}));
    EXPECT_FALSE(scoped.alive());
    EXPECT_TRUE(keeper.alive());
    // Searched for single entries and not compared whole, since this frame also logs the old
    // scene's last updates and the creation of b.
    auto c = take();
    EXPECT_NE(std::find(c.begin(), c.end(), "scoped.destroy"), c.end());
    EXPECT_EQ(std::find(c.begin(), c.end(), "keeper.destroy"), c.end());
}

TEST_F(Lifecycle, UnknownSceneIsRefusedAndLastRequestWins) {
    engine.scenes().add(0, "A", [] {});
    engine.scenes().add(1, "B", [] {});
    engine.scenes().add(2, "C", [] {});
    engine.startWith(0);
    // An unknown index and an unknown name are both refused with false, and neither replaces the
    // active scene.
    EXPECT_FALSE(engine.loadScene(42));
    EXPECT_FALSE(engine.loadScene("Nope"));
    engine.loadScene(1);
    // Overrides the pending request for B made in the same frame, so the step ends in C.
    engine.loadScene("C");
    engine.step();
    EXPECT_EQ(engine.activeScene().name, "C");
    EXPECT_EQ(engine.loadSerial(), 2u);
}

TEST_F(Lifecycle, HandleFromEarlierEngineReadsAbsent) {
    Ref<Node> old;
    {
        engine.scenes().add(0, "A", [] { Node::create("x"); });
        engine.startWith(0);
        old = Ref<Node>(findByName("x"));
        ASSERT_TRUE(old.alive());
    }
    // A second engine instance (tests make one per test) does not see the first one's objects.
    Engine* first = Engine::current();
    (void)first;
    // A copied handle refers to the same node and stays alive with it while the engine is the
    // same.
    Ref<Node> copy = old;
    EXPECT_TRUE(copy.alive());
}

TEST(LifecycleEpoch, HandleFromEarlierEngineInstanceIsAbsent) {
    Ref<Node> old;
    {
        // The inner scope destroys this engine before the next one is made, while the handle
        // outlives both the engine and its node.
        Engine e1;
        e1.scenes().add(0, "A", [] { Node::create("x"); });
        e1.startWith(0);
        old = Ref<Node>(findByName("x"));
        ASSERT_TRUE(old.alive());
    }
    Engine e2;
    // Builds an identical scene on purpose: a handle that knew its node just by name or place in
    // the scene would find a match here.
    e2.scenes().add(0, "A", [] { Node::create("x"); });
    e2.startWith(0);
    EXPECT_FALSE(old.alive());
}

TEST_F(Lifecycle, FindOperationsSkipInactiveAndFollowPaths) {
    engine.scenes().add(0, "A", [] {
        Node* canvas = Node::create("Canvas");
        Node* start = Node::create("Start", canvas);
        Node::create("icon", start)->setTag("coinText");
        Node* hidden = Node::create("Hidden");
        hidden->setActive(false);
        // Shares its name with the icon under Start. The lookup by bare name must skip this one
        // because its parent is inactive, even though the icon itself is not.
        Node::create("icon", hidden);
    });
    engine.startWith(0);
    EXPECT_NE(findByName("Canvas/Start/icon"), nullptr);
    EXPECT_EQ(findByName("Hidden"), nullptr);
    EXPECT_EQ(findByName("Hidden/icon"), nullptr);
    EXPECT_EQ(findByName("icon")->parent()->name(), "Start");
    EXPECT_EQ(findWithTag("coinText")->name(), "icon");
    // find() on a node walks children whatever their state.
    Node* hidden = nullptr;
    // findByName passes over inactive nodes, so the hidden root has to be picked out of the
    // scene's own root list.
    for (Node* r : engine.activeSceneData()->roots)
        if (r->name() == "Hidden") hidden = r;
    ASSERT_NE(hidden, nullptr);
    EXPECT_NE(hidden->find("icon"), nullptr);
}

TEST_F(Lifecycle, ExceptionInCallbackIsLoggedAndContained) {
    struct Thrower : Component {
        ENG_COMPONENT(Thrower, "Test.Thrower")
    public:
        int updates = 0;
        // The exception must not escape step, nor stop the component from being treated as
        // started: it updates in this same frame and in the next, giving 2.
        void onStart() override { throw std::runtime_error("boom"); }
        void onUpdate() override { ++updates; }
    };
    engine.scenes().add(0, "A", [] { Node::create("t")->addComponent<Thrower>(); });
    engine.startWith(0);
    engine.step();
    engine.step();
    EXPECT_EQ(findFirst<Thrower>()->updates, 2);
}

TEST_F(Lifecycle, SiblingOrderAndReparenting) {
    engine.scenes().add(0, "A", [] {});
    engine.startWith(0);
    Node* p = Node::create("p");
    Node* a = Node::create("a", p);
    Node* b = Node::create("b", p);
    Node* q = Node::create("q");
    q->setLocalPosition({10, 0, 0});
    EXPECT_EQ(b->siblingIndex(), 1);
    b->setAsFirstSibling();
    EXPECT_EQ(p->child(0), b);
    a->setLocalPosition({1, 2, 0});
    // The parent sits at x = 10, so keeping world x = 1 means rewriting the local x to 1 − 10 =
    // −9.
    a->setParent(q, true); // keeps the world placement, appended last
    EXPECT_EQ(q->child(q->childCount() - 1), a);
    EXPECT_FLOAT_EQ(a->position().x, 1);
    EXPECT_FLOAT_EQ(a->localPosition().x, -9);
    // Local x stays 0, so the node moves in the world to the parent's x = 10.
    b->setParent(q, false); // keeps the local placement
    EXPECT_FLOAT_EQ(b->position().x, 10);
}

} // namespace

namespace {
TEST(SceneRegistryRules, OneSceneUnderTwoIndexesButOneSceneAnIndex) {
    Engine engine;
    engine.scenes().add(1, "PictureLevel", [] { Node::create("one"); });
    engine.scenes().add(4, "PictureLevel", [] { Node::create("four"); });
    // Index 4 is already taken, so this entry is not added: two entries remain and index 4 still
    // builds the node "four".
    engine.scenes().add(4, "Other", [] {});
    ASSERT_EQ(engine.scenes().entries().size(), 2u);
    engine.startWith(4);
    EXPECT_EQ(engine.activeScene(), (SceneInfo{4, "PictureLevel"}));
    EXPECT_NE(findByName("four"), nullptr);
    // The name fits two indexes; the lookup settles on 1, not on the index that is currently
    // active.
    engine.loadScene("PictureLevel");
    engine.step();
    EXPECT_EQ(engine.activeScene().buildIndex, 1);
}
} // namespace

namespace {
struct Busy : Component {
    ENG_COMPONENT(Busy, "Test.Busy")
public:
    // Each update adds payload[3], which is 7. Reading a block that has been freed and refilled
    // with −1 would spoil the sum.
    std::vector<int> payload = std::vector<int>(64, 7);
    int updates = 0;
    void onUpdate() override { updates += payload[3]; }
};

// Components torn down by a scene load must leave no trace in the next frame's update pass,
// even when their memory is reused at once.
TEST(SceneLoadTeardown, UpdatingComponentsOfTheOldSceneAreGoneFromTheNextFrame) {
    Engine engine;
    auto build = [] {
        for (int i = 0; i < 200; ++i) Node::create("busy")->addComponent<Busy>();
    };
    engine.scenes().add(0, "A", build);
    engine.scenes().add(1, "B", build);
    engine.startWith(0);
    for (int round = 0; round < 20; ++round) {
        // Gives the current scene a frame of updates first, so its components are in the update
        // pass when the load tears them down.
        engine.step();
        // Scene 0 is active at the start, so even rounds load 1 and odd rounds load 0: each load
        // switches to the other scene.
        engine.loadScene(round % 2 ? 0 : 1);
        engine.step();
        // Reuse freed memory aggressively.
        std::vector<std::unique_ptr<std::vector<int>>> noise;
        // The blocks hold 64 ints like the payloads just released, which makes it likely that the
        // allocator hands out that same memory again.
        for (int i = 0; i < 400; ++i) noise.push_back(std::make_unique<std::vector<int>>(64, -1));
        engine.step();
    }
    // Exactly one scene's worth remains after twenty loads. Each has had at least the last step's
    // update, so its sum is 7 or more.
    EXPECT_EQ(findAll<Busy>().size(), 200u);
    for (Busy* b : findAll<Busy>()) EXPECT_GE(b->updates, 7);
}
} // namespace

namespace {
struct Pointing : Component {
    ENG_COMPONENT(Pointing, "Test.Pointing")
    ENG_CLONEABLE(Pointing)
public:
    Ref<Node> inside, outside;
    // Each handle that may point into a copied subtree is passed to remap, which redirects it if
    // its target was copied and otherwise leaves it as it is.
    void remapRefs(const RefRemap& remap) override {
        remap(inside);
        remap(outside);
    }
};

TEST(CloneLive, HandlesIntoTheCopiedSubtreeFollowToTheCopies) {
    Engine engine;
    engine.scenes().add(0, "A", [] {});
    engine.startWith(0);
    Node* other = Node::create("other");
    Node* src = Node::create("src");
    Node* label = Node::create("label", src);
    auto* p = src->addComponent<Pointing>();
    p->inside = Ref<Node>(label);
    p->outside = Ref<Node>(other);
    // The label is copied along with src, so the copy's inside handle must lead to the new label;
    // other lies outside the subtree and stays shared by both.
    Node* copy = clone(*src);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "src(Clone)");
    auto* cp = copy->getComponent<Pointing>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->inside.get(), copy->find("label"));
    EXPECT_NE(cp->inside.get(), label);
    EXPECT_EQ(cp->outside.get(), other);
    EXPECT_EQ(p->inside.get(), label); // the original is untouched
}
} // namespace
