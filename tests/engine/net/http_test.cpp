/*
 * Exercises HTTP requests made from scene routines against a scripted transport, so replies,
 * delays and failures come from the test and time is counted in frames. A test scripts its routes
 * on `fake`, starts a coroutine on the caller component and steps the runner until the coroutine
 * has written its answer into a local variable. That local must outlive the routine, and an answer
 * that never comes leaves it empty. The last tests need no runner: they feed malformed text
 * straight to the address check and the JSON parser.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/http.h"
#include "engine/net/request_rules.h"
#include "engine/net/scripted_http.h"
#include "engine/render/texture.h"
#include "engine/test/runner.h"
#include "engine/util/json.h"

using namespace eng;
using namespace eng::net;

namespace {

struct Caller : Component {
    ENG_COMPONENT(Caller, "Test.HttpCaller")
};

struct Got {
    std::optional<Response> response;
    int64_t frame = -1;
};

// If the request is answered without suspending, `out` is already filled when startRoutine
// returns. If the routine is stopped or its owner destroyed while it waits, nothing after the
// co_await runs and `out` stays untouched.
Routine fetch(std::string url, Options options, Got* out) {
    Response r = co_await Http::get(url, options);
    out->frame = Engine::get().frameCount();
    out->response = std::move(r);
}

// googletest builds a new fixture object for each test, so runner and caller are never carried
// over. `caller` and `fake` are borrowed pointers that are valid only once SetUp has run.
class HttpFake : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "net", [] { Node::create("caller")->addComponent<Caller>(); });
        runner.start();
        runner.step();
        caller = findFirst<Caller>();
        fake = Http::scripted();
        ASSERT_NE(fake, nullptr);
    }
    // Starts a fetch and runs frames until it answered (or `maxFrames` passed); returns the
    // number of frames it took.
    int run(const std::string& url, Got& got, Options options = {}, int maxFrames = 4000) {
        caller->startRoutine(fetch(url, options, &got));
        int frames = 0;
        // An answer given inside startRoutine yields 0 frames. Without an answer the loop ends at
        // maxFrames with the response still empty, so callers check the response and not just the
        // count. 4000 frames are about 67 s at 60 fps.
        while (!got.response && frames < maxFrames) {
            runner.step();
            ++frames;
        }
        return frames;
    }
    test::Runner runner;
    Caller* caller = nullptr;
    ScriptedHttp* fake = nullptr;
};

TEST_F(HttpFake, OutcomesTable) {
    const std::string big(64, 'x');
    fake->on("https://h.test/ok", FakeReply::ok("hello"));
    fake->on("https://h.test/down", FakeReply::failure("connection refused"));
    fake->on("https://h.test/missing", FakeReply::withStatus(404, "not here"));
    fake->on("https://h.test/slow", FakeReply::stalled());
    fake->on("https://h.test/big", FakeReply::ok(big));
    // A relative target, which has to be resolved against the host that sent it to reach the /ok
    // route.
    fake->on("https://h.test/hop", FakeReply::redirect("/ok"));
    fake->on("https://h.test/to-ftp", FakeReply::redirect("ftp://h.test/file"));
    fake->on("https://h.test/loop", FakeReply::redirect("https://h.test/loop"));
    // Matches by the start of the URL, so the path and query in the table below need no route of
    // their own.
    fake->onPrefix("http://plain.test/", FakeReply::ok("plain"));

    Options capped;
    // One byte less than the 64-byte body: the smallest overrun must be refused, while the same
    // body passes with default options.
    capped.maxBody = 63;
    Options quick;
    quick.timeout = 0.5;

    struct Case {
        const char* url;
        Options options;
        const char* error;
        int status;
        const char* body;
    } cases[] = {
        {"https://h.test/ok", {}, "", 200, "hello"},
        {"https://h.test/down", {}, "transport: connection refused", 0, ""},
        {"https://h.test/missing", {}, "http 404", 404, "not here"},
        {"https://h.test/slow", quick, "timed out", 0, ""},
        {"https://h.test/big", capped, "body too large", 0, ""},
        {"https://h.test/big", {}, "", 200, big.c_str()},
        {"https://h.test/hop", {}, "", 200, "hello"},
        {"https://h.test/to-ftp", {}, "redirect refused", 0, ""},
        {"https://h.test/loop", {}, "too many redirects", 0, ""},
        {"http://plain.test/any/path?q=1", {}, "", 200, "plain"},
        {"https://h.test/unscripted", {}, "no route", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Got got;
        run(c.url, got, c.options);
        ASSERT_TRUE(got.response);
        EXPECT_EQ(got.response->error, c.error);
        // ok() must agree with an empty error. A 404 is therefore not ok, although its status and
        // body are still handed over.
        EXPECT_EQ(got.response->ok(), std::string(c.error).empty());
        EXPECT_EQ(got.response->status, c.status);
        EXPECT_EQ(got.response->text(), c.body);
    }
    // Eleven cases give eleven entries: a chain of redirects counts as one request, and a URL with
    // no route is logged too.
    EXPECT_EQ(fake->log().size(), std::size(cases)) << "every request is logged";
    // Entries keep the order of the requests; index 3 is the /slow case.
    EXPECT_EQ(fake->log()[3].outcome, "timed out");
}

TEST_F(HttpFake, TimeOutFollowsTheRequestedSeconds) {
    fake->on("https://h.test/slow", FakeReply::stalled());
    Options o;
    o.timeout = 0.5;
    Got got;
    int frames = run("https://h.test/slow", got, o);
    // 0.5 s at 60 fps, seen in the poll of the frame after it passed.
    EXPECT_GE(frames, 30);
    // 0.5 s is 30 frames; the two extra leave room for the poll that notices the timeout and for
    // rounding.
    EXPECT_LE(frames, 32);
}

TEST_F(HttpFake, RefusedUrlsAnswerAtOnceAndReachNoTransport) {
    // Three have a scheme other than http or https, one has no host, and the rest contain a space,
    // a control character or raw non-ASCII bytes.
    for (const char* url : {"ftp://h.test/x", "https://h.test/a b", "https://h.test/\x01", "file:///etc/passwd",
                            "https://", "javascript:alert(1)", "https://h.test/\xc3\xa9"}) {
        SCOPED_TRACE(url);
        Got got;
        caller->startRoutine(fetch(url, {}, &got));
        // No frame is stepped between start and check, so the refusal has to come from within
        // startRoutine.
        ASSERT_TRUE(got.response) << "answered without suspending";
        EXPECT_EQ(got.response->error, "refused url");
    }
    Options splitting;
    // A line break inside a header value would start a second header on the wire. The URL itself
    // is well formed, so only the header can cause this refusal.
    splitting.headers = {{"X-Evil", "a\r\nHost: other"}};
    Got got;
    caller->startRoutine(fetch("https://h.test/ok", splitting, &got));
    ASSERT_TRUE(got.response);
    EXPECT_EQ(got.response->error, "refused url");
    // Even a URL without a route leaves a log entry once it reaches the transport, so an empty log
    // shows that none of these got there.
    EXPECT_TRUE(fake->log().empty());
}

TEST_F(HttpFake, AnswersArriveOnALaterFrameAfterTheScriptedDelay) {
    FakeReply now = FakeReply::ok("a");
    FakeReply late = FakeReply::ok("b");
    late.delayFrames = 5;
    FakeReply timed = FakeReply::ok("c");
    timed.delaySeconds = 1.0;
    fake->on("https://h.test/now", now);
    fake->on("https://h.test/late", late);
    fake->on("https://h.test/timed", timed);
    Got a, b, c;
    EXPECT_EQ(run("https://h.test/now", a), 1) << "never in the frame that asked";
    // The five scripted frames come on top of the one every answer takes: 5 + 1 = 6.
    EXPECT_EQ(run("https://h.test/late", b), 6);
    int frames = run("https://h.test/timed", c);
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 62);
}

TEST_F(HttpFake, StoppingTheRoutineOrDestroyingItsOwnerCancelsTheTransfer) {
    FakeReply late = FakeReply::ok("x");
    late.delayFrames = 10;
    fake->on("https://h.test/late", late);

    Got stopped;
    RoutineHandle h = caller->startRoutine(fetch("https://h.test/late", {}, &stopped));
    runner.runFrames(2);
    // Two of the ten delay frames have passed, so the transfer is still pending when the routine
    // is stopped.
    EXPECT_EQ(fake->inFlight(), 1u);
    h.stop();
    EXPECT_EQ(fake->inFlight(), 0u);
    EXPECT_EQ(fake->log().back().outcome, "cancelled");

    Got orphaned;
    caller->startRoutine(fetch("https://h.test/late", {}, &orphaned));
    runner.step();
    // The routine goes with its owner, and `caller` must not be used after this.
    destroy(&caller->node());
    // Twenty frames are twice the scripted delay, so a transfer that had survived would have
    // answered by now.
    runner.runFrames(20);
    EXPECT_EQ(fake->inFlight(), 0u);
    EXPECT_EQ(fake->log().back().outcome, "cancelled");
    EXPECT_FALSE(stopped.response);
    EXPECT_FALSE(orphaned.response);
}

TEST_F(HttpFake, ReplySequencesAndLongestPrefixWin) {
    // Each request takes the next reply and the last one repeats, so three requests give "reset",
    // "up", "up". The URL also starts with the short prefix below; the exact route wins.
    fake->onSequence("https://h.test/flaky", {FakeReply::failure("reset"), FakeReply::ok("up")});
    fake->onPrefix("https://h.test/", FakeReply::ok("short"));
    fake->onPrefix("https://h.test/deep/", FakeReply::ok("long"));
    std::vector<std::string> bodies;
    for (const char* url : {"https://h.test/flaky", "https://h.test/flaky", "https://h.test/flaky", "https://h.test/deep/x",
                            "https://h.test/other"}) {
        Got got;
        run(url, got);
        bodies.push_back(got.response->ok() ? got.response->text() : got.response->error);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"transport: reset", "up", "up", "long", "short"}));
}

// `done` is set after the result is stored, so a caller that sees it true can read a complete
// result.
Routine fetchTexture(std::string url, TextureResult* out, bool* done) {
    *out = co_await Http::getTexture(url);
    *done = true;
}

// Encodes a real picture of exactly this size, so the limits are tested on valid data and not on a
// broken file.
std::string pngOf(int w, int h) {
    Texture t(w, h);
    t.fill(Color{1, 0, 0, 1});
    return t.encodePNG();
}

TEST_F(HttpFake, TexturesAreDecodedWithinTheDecoderLimits) {
    fake->on("https://h.test/small.png", FakeReply::ok(pngOf(4, 3)));
    fake->on("https://h.test/wide.png", FakeReply::ok(pngOf(64, 2)));
    fake->on("https://h.test/junk.png", FakeReply::ok("<html>not a picture</html>"));
    fake->on("https://h.test/gone.png", FakeReply::withStatus(500));
    // The 64 by 2 picture has only 128 pixels, so it can fail only on the second limit, 32; the 4
    // by 3 one is within both.
    Texture::setDecodeLimits(1u << 20, 32);
    struct Case {
        const char* url;
        const char* error;
    } cases[] = {
        {"https://h.test/small.png", ""},
        {"https://h.test/wide.png", "decode failed"},
        {"https://h.test/junk.png", "decode failed"},
        {"https://h.test/gone.png", "http 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        TextureResult r;
        bool done = false;
        caller->startRoutine(fetchTexture(c.url, &r, &done));
        runner.runUntil([&] { return done; }, 10);
        ASSERT_TRUE(done);
        EXPECT_EQ(r.response.error, c.error);
        // A texture is present exactly when there is no error, so a failed decode hands over no
        // partial picture. For the 500 reply the HTTP error is the one reported.
        EXPECT_EQ(bool(r.texture), std::string(c.error).empty());
    }
    // The limits are set through a static call and outlast this test, so wide ones are put back
    // for whatever runs next.
    Texture::setDecodeLimits(16u * 1024u * 1024u, 4096);
}

TEST(OutsideData, IpLiteralsOnly) {
    for (const char* ok : {"8.8.8.8", "192.168.0.1", "0.0.0.0", "::1", "2001:db8::8a2e:370:7334", "::ffff:192.0.2.1"})
        EXPECT_TRUE(isIpLiteral(ok)) << ok;
    // The whole string has to be an address: ports, brackets, zone names, surrounding spaces and a
    // trailing newline are all refused. So are numbers with a leading zero, such as 01, or above
    // 255.
    for (const char* bad : {"", "8.8.8", "256.1.1.1", "01.2.3.4", " 8.8.8.8", "8.8.8.8\n", "8.8.8.8/../x", "[::1]",
                            "fe80::1%eth0", "example.com", "1.2.3.4:80", "<html>", "::1 ", "1.2.3.4.5"})
        EXPECT_FALSE(isIpLiteral(bad)) << bad;
}

TEST(OutsideData, BadJsonBodiesParseToNothingWithoutThrowing) {
    // Trailing text after a complete object makes the whole body invalid, so the parser does not
    // return the part it could read.
    for (const char* body : {"", "{", "{\"country\":", "<html>502</html>", "{\"a\":1}trailing", "\xff\xfe"})
        EXPECT_FALSE(json::parse(body)) << body;
}

} // namespace
