/*
 * Checks that pictures are fetched over HTTP, kept as files in a "piccache" directory and read
 * back, and that the same helper class probes the network and builds picture URLs. The fixture
 * starts a one-node scene whose component hosts the routines and puts a scripted double in place
 * of HTTP, so a test sets the reply first and then runs frames. Tests compare what the callback
 * received, which file is left and how many requests were logged. The log grows through a whole
 * test, so its counts are cumulative.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/hosts.h"
#include "engine/net/http.h"
#include "engine/net/scripted_http.h"
#include "engine/storage/files.h"
#include "engine/test/runner.h"
#include "framework/picture_cache.h"

using namespace eng;
using eng::net::FakeReply;

namespace {

struct Photo : Component {
    ENG_COMPONENT(Photo, "Test.Photo")
};

std::string pngOf(int w, int h) {
    Texture t(w, h);
    t.fill(Color{0, 0, 1, 1});
    return t.encodePNG();
}

class PictureCache : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "pics", [] { Node::create("photo")->addComponent<Photo>(); });
        runner.start();
        runner.step();
        photo = findFirst<Photo>();
        fake = net::Http::scripted();
    }
    // Runs LoadPicture to its end; returns the widths of the pictures called back.
    std::vector<int> load(const std::string& url, bool useCached) {
        std::vector<int> got;
        // The callback holds `got` by reference, so the routine has to end before this function
        // returns. A null texture is recorded as -1, which keeps "called with nothing" apart from
        // "not called", an empty vector. The 64 x 64 does not scale the result: a picture 3 pixels
        // wide still gives 3.
        RoutineHandle h = photo->startRoutine(CUtils::LoadPicture(url, [&](TexturePtr t) { got.push_back(t ? t->width() : -1); }, 64, 64, useCached));
        runner.runUntil([&] { return !h.running(); }, 50);
        return got;
    }
    // Plants a file where the cache looks for this URL. GetLocalPath must accept the URL, since
    // its result is dereferenced. A failed ASSERT leaves this helper, not the calling test.
    void seedCache(const std::string& url, const std::string& bytes) {
        std::string path = *CUtils::GetLocalPath(url);
        files::createDir(files::join(files::privatePath(), "piccache"));
        ASSERT_TRUE(files::writeBytes(path, bytes));
    }
    // A missing file reads as an empty string, just like an empty one.
    std::string cached(const std::string& url) { return files::readBytes(*CUtils::GetLocalPath(url)).value_or(""); }

    test::Runner runner;
    Photo* photo = nullptr;
    net::ScriptedHttp* fake = nullptr;
    const std::string url = "https://pics.test/u/1/avatar.png?size=big";
};

using Widths = std::vector<int>;

TEST_F(PictureCache, LoadPicturePrefersTheCacheOnlyWhenAskedAndFallsBackToIt) {
    const std::string old = pngOf(3, 3), fresh = pngOf(5, 5);
    fake->on(url, FakeReply::ok(fresh));

    seedCache(url, old);
    EXPECT_EQ(load(url, true), Widths{3}) << "cached picture, no request";
    EXPECT_TRUE(fake->log().empty());

    EXPECT_EQ(load(url, false), Widths{5}) << "downloaded picture";
    EXPECT_EQ(cached(url), fresh) << "and the file replaced";

    fake->on(url, FakeReply::failure("unreachable"));
    EXPECT_EQ(load(url, false), Widths{5}) << "a failed download falls back to the cache";

    files::deleteFile(*CUtils::GetLocalPath(url));
    EXPECT_EQ(load(url, true), Widths{}) << "no cache, failed download: nothing";
    // The first load made no request; the download, the failed download and the load after the
    // deletion made one each.
    EXPECT_EQ(fake->log().size(), 3u);
}

TEST_F(PictureCache, OnlyPicturesAreCachedAndABrokenCacheFileIsDropped) {
    fake->on(url, FakeReply::ok("<html>login page</html>"));
    EXPECT_EQ(load(url, false), Widths{});
    EXPECT_FALSE(CUtils::IsCacheExists(url)) << "a body that is no picture is never written";

    seedCache(url, "truncated\x89PNG");
    fake->on(url, FakeReply::ok(pngOf(7, 2)));
    // The cache was asked for, yet the undecodable file leads to a request, the second after the
    // HTML reply.
    EXPECT_EQ(load(url, true), Widths{7}) << "the broken file does not count as loaded";
    EXPECT_EQ(fake->log().size(), 2u);

    seedCache(url, "junk");
    fake->on(url, FakeReply::failure("down"));
    // The download fails, the fallback then meets the junk file, and neither gives the callback a
    // picture.
    EXPECT_EQ(load(url, false), Widths{});
    EXPECT_FALSE(CUtils::IsCacheExists(url)) << "deleted when it failed to decode";
}

TEST_F(PictureCache, CacheFilesAreNamedByTheWholeUrlAndOnlyForWebAddresses) {
    // The first two share their last path segment and the third differs from the first in its
    // query alone, so a name built from less than the whole URL would collide.
    auto a = CUtils::GetLocalPath("https://pics.test/a/x.png");
    auto b = CUtils::GetLocalPath("https://pics.test/b/x.png");
    auto c = CUtils::GetLocalPath("https://pics.test/a/x.png?v=2");
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(*a, *b);
    EXPECT_NE(*a, *c);
    const std::string dir = files::join(files::privatePath(), "piccache") + "/";
    EXPECT_EQ(a->substr(0, dir.size()), dir);
    // The exact name is pinned: under another naming rule, files already cached would no longer be
    // found.
    EXPECT_EQ(*a, dir + "6074e53b0ccf58c6e902bafabe1cd479f915b1655e1519056c587eee7d3ea27b.img");

    // Two other schemes, no scheme, a space inside an otherwise good address, and nothing at all.
    for (const char* bad : {"file:///etc/passwd", "ftp://pics.test/x.png", "pics.test/x.png", "https://pics.test/a b.png", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CUtils::GetLocalPath(bad));
        EXPECT_FALSE(CUtils::IsCacheExists(bad));
        EXPECT_EQ(load(bad, false), Widths{});
    }
    EXPECT_TRUE(fake->log().empty()) << "nothing fetched";
}

TEST_F(PictureCache, CachePictureReportsAndKeepsTheOldFileOnFailure) {
    std::vector<bool> results;
    auto cache = [&] {
        RoutineHandle h = photo->startRoutine(CUtils::CachePicture(url, [&](bool ok) { results.push_back(ok); }));
        runner.runUntil([&] { return !h.running(); }, 50);
    };
    const std::string first = pngOf(4, 4);
    fake->on(url, FakeReply::ok(first));
    cache();
    fake->on(url, FakeReply::withStatus(503, "busy"));
    cache();
    // The extra parentheses are needed because the preprocessor would split the macro argument at
    // the comma inside the braces.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(cached(url), first);
}

TEST_F(PictureCache, StoppedRoutinesCallNothingBack) {
    FakeReply slow = FakeReply::ok(pngOf(2, 2));
    slow.delayFrames = 5;
    fake->on(url, slow);
    int calls = 0;
    photo->startRoutine(CUtils::LoadPicture(url, [&](TexturePtr) { ++calls; }, 2, 2, false));
    runner.step();
    // Deactivating the host node ends its routines. The reply is due after 5 frames, so the 10
    // frames that follow would show a routine still alive.
    photo->node().setActive(false);
    runner.runFrames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(CUtils::IsCacheExists(url));
}

TEST_F(PictureCache, ConnectionChecks) {
    const std::string home = "https://reach.test/";
    net::Hosts::set(CUtils::kReachabilityHostName, home);
    std::vector<int> codes;
    auto check = [&](FakeReply reply) {
        fake->on(home, reply);
        CUtils::CheckConnection(*photo, [&](int code) { codes.push_back(code); });
        runner.runFrames(3);
    };
    check(FakeReply::ok("<html>"));
    check(FakeReply::ok(""));
    check(FakeReply::failure("no network"));
    check(FakeReply::withStatus(500, "oops"));
    // 0 is a reply with a body, 2 a successful reply with an empty body, and 1 a failed request or
    // an error status.
    EXPECT_EQ(codes, (std::vector<int>{0, 2, 1, 1}));

    // Two failures 2 s apart report once; a failure then a success reports nothing.
    int disconnected = 0;
    fake->onSequence(home, {FakeReply::failure("a"), FakeReply::failure("b")});
    CUtils::CheckDisconnection(*photo, [&] { ++disconnected; });
    runner.runSeconds(1.9);
    EXPECT_EQ(disconnected, 0);
    // Four requests came from the checks above and one from the first probe here.
    EXPECT_EQ(fake->log().size(), 5u) << "the second request waits 2 s";
    runner.runSeconds(0.3);
    EXPECT_EQ(disconnected, 1);
    fake->onSequence(home, {FakeReply::failure("a"), FakeReply::ok("back")});
    CUtils::CheckDisconnection(*photo, [&] { ++disconnected; });
    runner.runSeconds(3);
    EXPECT_EQ(disconnected, 1);

    // No reachability host: the feature is off and reads as a failed network.
    net::Hosts::set(CUtils::kReachabilityHostName, "");
    size_t requests = fake->log().size();
    codes.clear();
    CUtils::CheckConnection(*photo, [&](int code) { codes.push_back(code); });
    CUtils::CheckDisconnection(*photo, [&] { ++disconnected; });
    // Longer than the 2 s between two probes, so the disconnection report has time to arrive
    // without a request.
    runner.runSeconds(2.5);
    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_EQ(disconnected, 2);
    EXPECT_EQ(fake->log().size(), requests);
}

TEST(FacePictureUrl, QueryPiecesOnlyWhenGiven) {
    EXPECT_EQ(CUtils::GetFacePictureURL("4"), "/4/picture?g&redirect=false");
    EXPECT_EQ(CUtils::GetFacePictureURL("4", 200, std::nullopt, "square"), "/4/picture?g&width=200&type=square&redirect=false");
    EXPECT_EQ(CUtils::GetFacePictureURL("4", 50, 60), "/4/picture?g&width=50&height=60&redirect=false");
    // The id and the type are escaped, so a slash, "?" or "&" in them cannot add a path segment or
    // a query piece.
    EXPECT_EQ(CUtils::GetFacePictureURL("../me?x=1", {}, {}, "a&b"), "/..%2Fme%3Fx%3D1/picture?g&type=a%26b&redirect=false");
}

} // namespace
