/*
 * Runs one timed coroutine per start that copies a template until its repeat settings end it.
 */
#include "effects/instantiate_object.h"

#include "engine/util/log.h"

void InstantiateObject::onStart() {
    if (repeat && gapTime == 0) {
        eng::log::error("You must set gap time between each repeat.");
        return;
    }
    sequence_ = startRoutine(MakeCopies());
}

eng::Routine InstantiateObject::MakeCopies() {
    co_await eng::wait(double(delayTime));
    count_ = 0;
    while (true) {
        eng::Node* copy = eng::instantiate(gameObj, node().position(), node().rotation(), isChild ? nodePtr() : nullptr);
        if (copy) copy->setLocalScale({1, 1, 1});
        ++count_;
        if (!repeat) co_return;
        co_await eng::wait(double(gapTime));
        // Tested after the wait: with numRepeat 2 the sequence ends one gapTime after the third
        // copy.
        if (!infinity && count_ >= numRepeat + 1) co_return;
    }
}
