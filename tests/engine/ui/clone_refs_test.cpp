/*
 * Clones a node holding both a button and the image it targets, then compares the targets of both
 * buttons.
 */
#include <gtest/gtest.h>

#include "engine/test/runner.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

using namespace eng;

namespace {

// A copied button tints its own copied panel, not the original's.
TEST(CloneRefs, CopiedButtonTargetsTheCopiedGraphic) {
    test::Runner r;
    r.scenes().add(0, "A", [] {});
    r.start();
    Node* src = Node::createUI("Button");
    auto* img = src->addComponent<ui::Image>();
    auto* b = src->addComponent<ui::Button>();
    // The target lies inside the cloned node, so the copy has a counterpart to point at.
    b->setTargetGraphic(img);
    Node* copy = clone(*src);
    auto* cb = copy->getComponent<ui::Button>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->targetGraphic(), copy->getComponent<ui::Image>());
    EXPECT_EQ(b->targetGraphic(), img);
}

} // namespace
