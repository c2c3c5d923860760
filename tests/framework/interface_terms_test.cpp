/*
 * Points the resource root at a folder with a broken terms file, looks a term up many times and
 * counts the warnings in the captured log.
 */
#include "framework/interface_terms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"

namespace fs = std::filesystem;

namespace {

int LoadWarnings() {
    int n = 0;
    for (const auto& e : eng::log::captured())
        if (e.text.find("[InterfaceTerms] the interface terms could not be loaded") != std::string::npos) ++n;
    return n;
}

// A bad terms file costs one read and one warning per run, not one per lookup.
TEST(InterfaceTerms, ATableThatFailsToLoadIsTriedOncePerRun) {
    const std::string shippedRoot = eng::Resources::root();
    // The first text breaks off and cannot be parsed; the second is valid JSON, but an array
    // instead of an object.
    for (const char* bad : {"{\"languages\": [", "[1, 2, 3]"}) {
        SCOPED_TRACE(bad);
        eng::test::Runner r;
        const fs::path root = fs::path(r.privateFolder()) / "res";
        fs::create_directories(root / "localisation");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the first lookup.
        std::ofstream(root / "localisation" / "terms.json") << bad;
        eng::Resources::setRoot(root.string());

        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(InterfaceTerms::Term("play", "Play"), "Play");
            EXPECT_FALSE(InterfaceTerms::Find("play").has_value());
        }
        EXPECT_EQ(LoadWarnings(), 1);

        // The root is shared by the whole process, so later tests need it back.
        eng::Resources::setRoot(shippedRoot);
    }
}

} // namespace
