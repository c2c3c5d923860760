/*
 * Checks how events behave when handlers change the list, raise again or outlive their owner.
 * Handlers run in the order added, and those tied to a component are dropped once it is gone,
 * though disabling it does not silence them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace eng;

namespace {

struct Owner : Component {
    ENG_COMPONENT(Owner, "Test.Owner")
public:
    int hits = 0;
    void hit() { ++hits; }
};

TEST(Events, RemovalDuringRaiseAndAdditionWaitsForNextRaise) {
    Event<int> ev;
    std::vector<std::string> order;
    EventToken second = 0;
    ev.add([&](int) {
        order.push_back("first");
        ev.remove(second);
        // Each raise adds another handler, so the second raise calls the one added by the first
        // and queues one more for a third.
        ev.add([&](int) { order.push_back("added"); });
    });
    second = ev.add([&](int) { order.push_back("second"); });
    ev.add([&](int v) { order.push_back("third" + std::to_string(v)); });
    ev.invoke(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third1"}));
    order.clear();
    ev.invoke(2);
    EXPECT_EQ(order[0], "first");
    EXPECT_EQ(order[1], "third2");
    EXPECT_EQ(order[2], "added");
}

TEST(Events, NestedRaisesAndRemoveAll) {
    Event<> ev;
    int depth = 0, calls = 0;
    ev.add([&] {
        // depth is 0, 1, then 2 on entry, so two nested raises follow the outer one: three calls.
        ++calls;
        if (depth++ < 2) ev.invoke();
    });
    ev.invoke();
    EXPECT_EQ(calls, 3);
    ev.removeAll();
    EXPECT_EQ(ev.count(), 0u);
}

TEST(Events, ExpiredOwnerIsSkippedDisabledOwnerStillCalled) {
    Engine engine;
    engine.scenes().add(0, "A", [] { Node::create("o")->addComponent<Owner>(); });
    engine.startWith(0);
    Owner* o = findFirst<Owner>();
    Event<> ev;
    ev.add(bind(Ref<Owner>(o), &Owner::hit), Ref<Owner>(o));
    o->setEnabled(false);
    ev.invoke();
    EXPECT_EQ(o->hits, 1);
    destroy(&o->node());
    engine.step();
    // The raise itself discards the expired entry, which is why count is read after it.
    ev.invoke();
    EXPECT_EQ(ev.count(), 0u);
}

TEST(Events, BindDoesNothingOnceTargetIsGone) {
    Engine engine;
    engine.scenes().add(0, "A", [] { Node::create("o")->addComponent<Owner>(); });
    engine.startWith(0);
    Owner* o = findFirst<Owner>();
    auto call = bind(Ref<Owner>(o), &Owner::hit);
    call();
    EXPECT_EQ(o->hits, 1);
    destroy(&o->node());
    engine.step();
    call(); // no crash, no effect
}

} // namespace
