/*
 * Exercises StoredValue against eng::SecurePrefs: GetValue reads the store on every call and
 * returns the default while the key is absent. ChangeValue adds a delta, stores the sum and raises
 * onValueChanged if one is set, while SetValue stores silently. gtest builds a new fixture for
 * each test, so the runner's fresh folder lets several tests reuse the key "hint".
 */
#include "framework/stored_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"

namespace {

class StoredValueTest : public ::testing::Test {
protected:
    eng::test::Runner runner;  // opens the preferences in a fresh private folder
};

TEST_F(StoredValueTest, IntReadsDefaultChangesRaiseAndSetsDoNot) {
    StoredValue<int32_t> hint("hint", 5);
    int raised = 0;
    hint.onValueChanged = [&] { ++raised; };

    EXPECT_EQ(hint.GetValue(), 5);
    EXPECT_FALSE(eng::SecurePrefs::hasKey("hint"));  // reading stores nothing

    hint.ChangeValue(-1);
    EXPECT_EQ(hint.GetValue(), 4);
    EXPECT_EQ(eng::SecurePrefs::getInt("hint"), 4);
    EXPECT_EQ(raised, 1);

    hint.SetValue(9);
    EXPECT_EQ(eng::SecurePrefs::getInt("hint"), 9);
    EXPECT_EQ(raised, 1);

    // The delta applies to what SetValue stored, 9 + 3 = 12, not to the earlier 4.
    hint.ChangeValue(3);
    EXPECT_EQ(hint.GetValue(), 12);
    EXPECT_EQ(raised, 2);
}

TEST_F(StoredValueTest, ChangeWithoutListenerStillStores) {
    StoredValue<int32_t> coins("coins_test", 0);
    coins.ChangeValue(7);
    EXPECT_EQ(coins.GetValue(), 7);
}

TEST_F(StoredValueTest, NothingIsCachedBetweenInstances) {
    StoredValue<int32_t> a("hint", 5);
    StoredValue<int32_t> b("hint", 5);
    a.ChangeValue(-2);
    EXPECT_EQ(b.GetValue(), 3);
    // The key is written and then deleted behind both instances: a must follow to 40, then fall
    // back to its default 5.
    eng::SecurePrefs::setInt("hint", 40);
    EXPECT_EQ(a.GetValue(), 40);
    eng::SecurePrefs::deleteKey("hint");
    EXPECT_EQ(a.GetValue(), 5);
}

TEST_F(StoredValueTest, FloatAndDoubleKeepTheirOwnPrecision) {
    StoredValue<float> volume("volume_test", 1.25f);
    volume.ChangeValue(0.5f);
    EXPECT_EQ(volume.GetValue(), 1.75f);
    EXPECT_EQ(eng::SecurePrefs::getFloat("volume_test"), 1.75f);

    StoredValue<double> d("double_test", 0.1);
    int raised = 0;
    d.onValueChanged = [&] { ++raised; };
    d.ChangeValue(0.2);
    EXPECT_EQ(d.GetValue(), 0.1 + 0.2);  // a float round trip would lose this
    EXPECT_EQ(raised, 1);
    d.SetValue(1e-300);
    EXPECT_EQ(eng::SecurePrefs::getDouble("double_test"), 1e-300);
}

TEST_F(StoredValueTest, IntChangeSaturatesInsteadOfWrapping) {
    // The default is one below the maximum, so adding 10 would overflow int32_t; the sum must stop
    // at the limit.
    StoredValue<int32_t> v("big", std::numeric_limits<int32_t>::max() - 1);
    v.ChangeValue(10);
    EXPECT_EQ(v.GetValue(), std::numeric_limits<int32_t>::max());
    v.SetValue(std::numeric_limits<int32_t>::min() + 1);
    v.ChangeValue(-10);
    EXPECT_EQ(v.GetValue(), std::numeric_limits<int32_t>::min());
}

TEST_F(StoredValueTest, ListenerMayReplaceItselfWhileRaised) {
    StoredValue<int32_t> v("hint", 5);
    int first = 0, second = 0;
    v.onValueChanged = [&] {
        ++first;
        // This assigns over the callable that is still running, so the new listener first counts
        // on the second change.
        v.onValueChanged = [&] { ++second; };
    };
    v.ChangeValue(1);
    v.ChangeValue(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(v.GetValue(), 7);
}

TEST_F(StoredValueTest, LivesInTheEncryptingLayerOnly) {
    StoredValue<int32_t> hint("hint", 5);
    hint.ChangeValue(-1);
    EXPECT_FALSE(eng::Prefs::hasKey("hint"));
    EXPECT_EQ(eng::Prefs::getInt("hint", -7), -7);
    // Saving puts the preferences on disk, so the file's text can be searched for the quoted key.
    ASSERT_TRUE(eng::Prefs::save());
    auto text = eng::files::readText(eng::Prefs::filePath());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("\"hint\""), std::string::npos);
}

} // namespace
