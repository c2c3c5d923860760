/*
 * Checks that the pooler keeps one stack of idle objects per template, reuses them in last-in,
 * first-out order and refuses bad indices. SetUp starts the scene with two templates, index 0 for
 * Coin and index 1 for Gem. Objects leave through GetPooledObject, active, and come back through
 * Push, which deactivates them.
 */
#include "effects/multi_pooler.h"

#include "effects_fixture.h"

namespace {

class MultiPoolerTest : public EffectsTest {
protected:
    void SetUp() override {
        Start([this] {
            pooler = eng::Node::create("pooler")->addComponent<MultiPooler>();
            pooler->templates = {eng::Template("Coin", [](eng::Node&) {}), eng::Template("Gem", [](eng::Node&) {})};
        });
    }
    MultiPooler* pooler = nullptr;
};

TEST_F(MultiPoolerTest, EachTemplateHasItsOwnStack) {
    // The stacks are already there although no frame has run, one for each template.
    ASSERT_EQ(pooler->arrayPooledObjects.size(), 2u);
    eng::Node* coin = pooler->GetPooledObject(0);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "Coin(Clone)");
    EXPECT_EQ(coin->parent(), nullptr);
    pooler->Push(coin, 0);
    EXPECT_FALSE(coin->activeSelf());

    eng::Node* gem = pooler->GetPooledObject(1);
    EXPECT_EQ(gem->name(), "Gem(Clone)") << "pool 0's idle coin does not stand in";
    EXPECT_EQ(pooler->arrayPooledObjects[0].size(), 1u);

    EXPECT_EQ(pooler->GetPooledObject(0), coin) << "reused";
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_NE(pooler->GetPooledObject(0), coin) << "the stack is empty again: a new copy";
}

TEST_F(MultiPoolerTest, StacksAreLastInFirstOutAndSkipDestroyedObjects) {
    eng::Node* a = pooler->GetPooledObject(1);
    eng::Node* b = pooler->GetPooledObject(1);
    eng::Node* c = pooler->GetPooledObject(1);
    // c is pushed last and so lies on top. Once it is destroyed, the next request has to pass over
    // it and return b, then a.
    for (eng::Node* n : {a, b, c}) pooler->Push(n, 1);
    eng::destroy(c);
    Frames(1);
    EXPECT_EQ(pooler->GetPooledObject(1), b);
    EXPECT_EQ(pooler->GetPooledObject(1), a);
}

TEST_F(MultiPoolerTest, AnIndexWithoutATemplateLogsAndDoesNothing) {
    eng::Node* coin = pooler->GetPooledObject(0);
    // These are the nearest indices on either side of the valid range 0 to 1.
    for (int bad : {-1, 2}) {
        EXPECT_EQ(pooler->GetPooledObject(bad), nullptr);
        pooler->Push(coin, bad);
        EXPECT_EQ(pooler->GetTemplate(bad), nullptr);
    }
    EXPECT_TRUE(coin->activeSelf());
    // Two bad indices times three calls, each logging once, gives six lines. The refused Push also
    // left the coin active, where a successful one would have switched it off.
    EXPECT_EQ(LogLines("MultiPooler."), 6);
    ASSERT_NE(pooler->GetTemplate(1), nullptr);
    EXPECT_EQ(pooler->GetTemplate(1)->name(), "Gem");
}

} // namespace
