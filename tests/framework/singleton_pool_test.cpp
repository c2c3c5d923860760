/*
 * Runs a singleton component base, an object pool and a UI component base inside small scenes and
 * checks how they behave as nodes are created, switched off, destroyed and replaced. A test
 * registers scene builders on a Runner, calls start() so that scene 0 gets built, then reaches the
 * nodes by name or through the singleton. Destruction takes two stages: a node counts as gone once
 * destroy is requested, but is freed by a later step(), so where a check stands relative to step()
 * matters. Captured log entries are counted as results too, which makes the wording of some
 * warnings part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"
#include "framework/object_pool.h"
#include "framework/singleton.h"
#include "framework/ui_component.h"

namespace {

struct Coin : SingletonComponent<Coin> {
    ENG_COMPONENT(Coin, "Test.Shop.Coin")
public:
    // Tells instances apart: the scenes give each Coin a different number, so a check on id shows
    // which one became the singleton.
    int id = 0;
};

// Derived classes that add their own creation work run the base registration first.
struct Screens : SingletonComponent<Screens> {
    ENG_COMPONENT(Screens, "Test.Screens")
public:
    bool registeredFirst = false;
    void onCreate() override {
        SingletonComponent<Screens>::onCreate();
        registeredFirst = Instance() == this;
    }
};

// Reads the singleton in its own creation hook, before the later node's component has run its.
struct EarlyReader : eng::Component {
    ENG_COMPONENT(EarlyReader, "Test.EarlyReader")
public:
    // Static, so the value outlives the Runner that produced it; a test that reads it has to reset
    // it first.
    static inline Coin* seen = nullptr;
    void onCreate() override { seen = Coin::Instance(); }
};

// Counts log entries, not occurrences: an entry that contains the needle twice adds one. Matching
// is by substring, so the bare tag "[SingletonComponent]" covers every message carrying it, while
// a full sentence picks out one type.
int warningCount(const std::string& needle) {
    int n = 0;
    for (const auto& e : eng::log::captured())
        if (e.text.find(needle) != std::string::npos) ++n;
    return n;
}

// Ends in the name given to Coin in ENG_COMPONENT, so renaming the component there means changing
// this text as well.
const std::string kAlreadySet = "[SingletonComponent] Instance already set for type Test.Shop.Coin";

TEST(SingletonComponent, SearchesBeforeRegistrationAndKeepsTheFirstOfTwo) {
    eng::test::Runner r;
    EarlyReader::seen = nullptr;
    r.scenes().add(0, "Main", [] {
        // The reader goes in ahead of both coins, so no Coin has registered when its hook runs. A
        // non-null result there can only come from a search of the scene, and that search has to
        // settle on "first".
        eng::Node::create("reader")->addComponent<EarlyReader>();
        eng::Node::create("first")->addComponent<Coin>()->id = 1;
        eng::Node::create("second")->addComponent<Coin>()->id = 2;
    });
    ASSERT_TRUE(r.start());
    ASSERT_NE(EarlyReader::seen, nullptr);
    EXPECT_EQ(EarlyReader::seen->id, 1);
    ASSERT_TRUE(Coin::Exists());
    EXPECT_EQ(Coin::Instance()->id, 1);
    // The one warning comes from "second" trying to register while "first" already holds the
    // place.
    EXPECT_EQ(warningCount(kAlreadySet), 1);

    // The unregistered second one is left alone, and asking again changes nothing.
    Coin* second = eng::findByName("second")->getComponent<Coin>();
    EXPECT_TRUE(second->node().activeSelf());
    EXPECT_TRUE(second->enabled());
    // Registering a second object fails and logs again, whereas the current instance may repeat
    // the call and gets true without a message. That is why the total below rises from 1 to 2
    // after three calls.
    EXPECT_FALSE(second->SetInstance());
    EXPECT_TRUE(Coin::Instance()->SetInstance());
    EXPECT_TRUE(Coin::Instance()->SetInstance());
    EXPECT_EQ(warningCount(kAlreadySet), 2);
    r.runFrames(2);
    EXPECT_EQ(Coin::Instance()->id, 1);
}

TEST(SingletonComponent, AbsentUntilOneExistsAndSearchRepeats) {
    eng::test::Runner r;
    r.scenes().add(0, "Empty", [] { eng::Node::create("nothing"); });
    ASSERT_TRUE(r.start());
    r.step();
    // A miss must not be remembered. If it were, the Coin added further down would stay invisible.
    EXPECT_FALSE(Coin::Exists());
    EXPECT_EQ(Coin::Instance(), nullptr);

    // An inactive object's component is not found; once active it is.
    eng::Node* n = eng::Node::create("later");
    // Switched off before the Coin is attached, so the component never sits on an active node
    // until the setActive(true) below.
    n->setActive(false);
    n->addComponent<Coin>()->id = 7;
    EXPECT_FALSE(Coin::Exists());
    n->setActive(true);
    ASSERT_TRUE(Coin::Exists());
    EXPECT_EQ(Coin::Instance()->id, 7);
}

TEST(SingletonComponent, DestroyedInstanceReadsAsAbsentAtOnceAndAcrossScenes) {
    eng::test::Runner r;
    r.scenes().add(0, "One", [] { eng::Node::create("c")->addComponent<Coin>()->id = 1; });
    r.scenes().add(1, "Two", [] { eng::Node::create("c")->addComponent<Coin>()->id = 2; });
    r.scenes().add(2, "None", [] { eng::Node::create("x"); });
    ASSERT_TRUE(r.start());
    r.step();
    ASSERT_EQ(Coin::Instance()->id, 1);

    // A replacement created in the frame the old one was destroyed registers without a warning.
    eng::destroy(&Coin::Instance()->node());
    // Checked before any step(), while the node is still waiting to be freed, so a plain null test
    // on the stored pointer would not be enough.
    EXPECT_FALSE(Coin::Exists());
    eng::Node::create("replacement")->addComponent<Coin>()->id = 3;
    r.step();
    EXPECT_EQ(Coin::Instance()->id, 3);

    r.engine().loadScene(1);
    r.step();
    ASSERT_TRUE(Coin::Exists());
    EXPECT_EQ(Coin::Instance()->id, 2);
    r.engine().loadScene(2);
    r.step();
    EXPECT_FALSE(Coin::Exists());
    // The bare tag is used here so that a warning from any of the three handovers (1 to 3, 3 to 2,
    // 2 to none) would show up.
    EXPECT_EQ(warningCount("[SingletonComponent]"), 0);
}

TEST(SingletonComponent, DerivedCreationHookRunsTheBaseFirst) {
    eng::test::Runner r;
    r.scenes().add(0, "Main", [] { eng::Node::create("s")->addComponent<Screens>(); });
    ASSERT_TRUE(r.start());
    ASSERT_TRUE(Screens::Exists());
    EXPECT_TRUE(Screens::Instance()->registeredFirst);
}

// ---- object pool ----

struct Item : eng::Component {
    ENG_COMPONENT(Item, "Test.Item")
public:
    int creations = 0;
    void onCreate() override { ++creations; }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "Main", [] {
            eng::Node* owner = eng::Node::create("owner");
            // Owner at x 5 and list at x 10 give world and local coordinates different values, so
            // a mix-up between them shows in the position checks.
            owner->setPosition({5, 0, 0});
            eng::Node::create("list")->setPosition({10, 0, 0});
        });
        ASSERT_TRUE(runner.start());
        // The builder's own variable named owner is a local of that lambda; the fixture's pointers
        // are filled here, once start() has built the scene.
        owner = eng::findByName("owner");
        list = eng::findByName("list");
        container = ObjectPool::CreatePoolContainer(owner, "pool_container");
    }
    // The offset (1, 2, 0) is deliberately not zero: a copy that lost its local placement when
    // moved to another parent would be noticed. Being declared before runner, the template is also
    // destroyed after it.
    eng::Template item{"Item", [](eng::Node& root) {
                           root.addComponent<Item>();
                           root.setLocalPosition({1, 2, 0});
                       }};
    eng::test::Runner runner;
    eng::Node* owner = nullptr;
    eng::Node* list = nullptr;
    eng::Node* container = nullptr;
};

TEST_F(ObjectPoolTest, ContainerKeepsWorldPlacementUnderItsParent) {
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name(), "pool_container");
    EXPECT_EQ(container->parent(), owner);
    EXPECT_EQ(container->position(), eng::Vector3(0, 0, 0));
    // The container sits at the world origin under an owner at x 5, so its local x is 0 - 5 = -5.
    EXPECT_EQ(container->localPosition(), eng::Vector3(-5, 0, 0));
}

TEST_F(ObjectPoolTest, InitialCopiesAreParkedInactive) {
    ObjectPool none(item, 0, container);
    EXPECT_TRUE(none.instantiatedObjects().empty());
    EXPECT_EQ(container->childCount(), 0u);
    // With no parent passed, a newly made copy goes under the container, already active.
    eng::Node* made = none.GetObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(made->parent(), container);
    EXPECT_EQ(none.instantiatedObjects().size(), 1u);

    ObjectPool pool(item, 3, container);
    ASSERT_EQ(pool.instantiatedObjects().size(), 3u);
    for (const auto& ref : pool.instantiatedObjects()) {
        EXPECT_FALSE(ref->activeSelf());
        EXPECT_EQ(ref->parent(), container);
        EXPECT_EQ(ref->localPosition(), eng::Vector3(1, 2, 0)) << "copies keep the template's local placement";
    }
}

TEST_F(ObjectPoolTest, HandsOutInCreationOrderAndGrowsOnlyWhenAllAreOut) {
    ObjectPool pool(item, 2, container);
    std::vector<eng::Node*> copies;
    for (auto& ref : pool.instantiatedObjects()) copies.push_back(ref.get());

    // The second round proves that handing out follows creation order again after a return, and
    // that the third copy made in round 0 is reused instead of a fourth being made.
    for (int round = 0; round < 2; ++round) {
        Item* first = pool.GetObject<Item>(list);
        Item* second = pool.GetObject<Item>(list);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->nodePtr(), copies[0]) << round;
        EXPECT_EQ(second->nodePtr(), copies[1]) << round;
        eng::Node* third = pool.GetObject(list);
        if (round == 0) copies.push_back(third);
        EXPECT_EQ(third, copies[2]) << round;
        EXPECT_EQ(pool.instantiatedObjects().size(), 3u);
        // Successive calls append to the parent in call order, keeping local placement.
        ASSERT_EQ(list->childCount(), 3u);
        EXPECT_EQ(list->children(), copies);
        EXPECT_EQ(third->localPosition(), eng::Vector3(1, 2, 0));
        // List at x 10 plus the local offset (1, 2, 0) gives (11, 2, 0).
        EXPECT_EQ(third->position(), eng::Vector3(11, 2, 0));

        pool.ReturnAllObjectsToPool();
        EXPECT_EQ(list->childCount(), 0u);
        EXPECT_EQ(container->childCount(), 3u);
        for (eng::Node* c : copies) EXPECT_FALSE(c->activeSelf());
    }
    // Reuse does not run creation again.
    EXPECT_EQ(copies[0]->getComponent<Item>()->creations, 1);
}

TEST_F(ObjectPoolTest, ACopyDeactivatedByItsUserIsFreeWhereItStands) {
    ObjectPool pool(item, 1, container);
    eng::Node* a = pool.GetObject(list);
    a->setActive(false);
    // A reused copy is not moved when no parent is given, so it stays under list instead of going
    // back to the container.
    eng::Node* again = pool.GetObject();
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->parent(), list);
}

TEST_F(ObjectPoolTest, AnActiveCopyUnderAnInactiveParentCountsAsHandedOut) {
    ObjectPool pool(item, 1, container);
    eng::Node* a = pool.GetObject(list);
    list->setActive(false);
    // The copy's own active flag is still true although its parent hides it. Judging by visibility
    // in the hierarchy would hand the same object to two users.
    eng::Node* b = pool.GetObject();
    EXPECT_NE(b, a);
    EXPECT_EQ(pool.instantiatedObjects().size(), 2u);
}

TEST_F(ObjectPoolTest, ReturnParksAnyObjectButHandsOutOnlyItsOwn) {
    ObjectPool pool(item, 0, container);
    eng::Node* stranger = eng::Node::create("stranger");
    pool.ReturnObjectToPool(stranger);
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_EQ(stranger->parent(), container);
    // Being parked under the container does not make a node part of the pool: this pool has no
    // copies of its own yet, so it creates one.
    EXPECT_NE(pool.GetObject(), stranger);

    eng::log::clearCaptured();
    pool.ReturnObjectToPool(nullptr);
    EXPECT_EQ(eng::log::captured().size(), 1u);
}

TEST_F(ObjectPoolTest, DestroyAllThenGetMakesAFreshCopy) {
    ObjectPool pool(item, 2, container);
    // Held through a Ref because the node is freed in the step() below; alive() can still be asked
    // then, which a raw pointer would not allow.
    eng::Ref<eng::Node> old = pool.instantiatedObjects()[0];
    pool.DestroyAllObjects();
    EXPECT_TRUE(pool.instantiatedObjects().empty());
    eng::Node* fresh = pool.GetObject();
    EXPECT_NE(fresh, old.get());
    runner.step();
    EXPECT_FALSE(old.alive());
    EXPECT_EQ(container->childCount(), 1u);
    EXPECT_EQ(container->child(0), fresh);
}

TEST_F(ObjectPoolTest, CopiesDestroyedByOtherCodeAreSkipped) {
    ObjectPool pool(item, 2, container);
    eng::Node* first = pool.instantiatedObjects()[0].get();
    eng::Node* second = pool.instantiatedObjects()[1].get();
    // From here on the pointer first is not used again; the pool's own entry for that node must be
    // passed over both when handing out and when returning.
    eng::destroy(first);
    // Same frame (destroy requested, not yet swept) and later frames (freed) alike.
    EXPECT_EQ(pool.GetObject(), second);
    pool.ReturnAllObjectsToPool();
    runner.step();
    EXPECT_EQ(pool.GetObject(), second);
    pool.ReturnAllObjectsToPool();
    EXPECT_EQ(container->childCount(), 1u);
}

TEST_F(ObjectPoolTest, GetObjectOfAMissingComponentIsNull) {
    ObjectPool pool(item, 0, container);
    EXPECT_EQ(pool.GetObject<Coin>(), nullptr);
    // The copy is made and activated before the component lookup fails, so it counts as handed out
    // even though the caller received null.
    EXPECT_EQ(pool.instantiatedObjects().size(), 1u);
    EXPECT_TRUE(pool.instantiatedObjects()[0]->activeSelf());
}

// ---- UI component ----

struct Widget : UIComponent {
    ENG_COMPONENT(Widget, "Test.Widget")
};

TEST(UIComponent, RectIsTheOwnNodeOnlyWhenItIsARectangle) {
    eng::test::Runner r;
    r.scenes().add(0, "Main", [] {
        eng::Node::createUI("ui")->addComponent<Widget>();
        eng::Node::create("plain")->addComponent<Widget>();
    });
    ASSERT_TRUE(r.start());
    eng::Node* ui = eng::findByName("ui");
    eng::Node* plain = eng::findByName("plain");
    EXPECT_EQ(ui->getComponent<Widget>()->RectT(), ui);
    Widget* w = plain->getComponent<Widget>();
    EXPECT_EQ(w->RectT(), nullptr);
    // Turns the existing node into a rectangle after the Widget was created, so a result stored at
    // creation would still be null.
    plain->makeUIRect();
    EXPECT_EQ(w->RectT(), plain) << "worked out on every read";
}

} // namespace
