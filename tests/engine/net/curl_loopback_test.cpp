// The real client against a loopback server this test starts on a thread of its own (the game
// itself starts none). Bounded: a fixed number of requests, every wait capped in wall time, and
// the server stopped and joined before the test ends.
#include <gtest/gtest.h>
#include <httplib.h>

#include <dirent.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/curl_http.h"
#include "engine/net/http.h"
#include "engine/test/runner.h"

using namespace eng;
using namespace eng::net;

namespace {

// Linux lists one directory entry per thread under /proc/self/task, so counting them includes
// threads that libraries started. Entries starting with a dot ("." and "..") are not threads. If
// the directory can't be opened the result is 0.
int threadCount() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/task")) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') ++n;
        ::closedir(d);
    }
    return n;
}

// The constructor registers the routes, binds the port and only then starts the listening thread;
// the destructor releases a handler that is holding its answer, stops the server and joins.
// Handlers run on the server's own threads, so what they share with the test is atomic or guarded
// by mutex_.
class LoopbackServer {
public:
    static constexpr int kMaxRequests = 20;

    LoopbackServer() {
        // Wraps a handler with the request cap. The count rises before the test, so requests 1 to
        // 20 reach the handler and the 21st gets a 503. The handler is captured by value because
        // the routes outlive this constructor.
        auto counted = [this](auto handler) {
            return [this, handler](const httplib::Request& req, httplib::Response& res) {
                if (++requests_ > kMaxRequests) {
                    res.status = 503;
                    return;
                }
                handler(req, res);
            };
        };
        server_.Get("/ok", counted([](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "yes");
            res.set_content("hello", "text/plain");
        }));
        server_.Get("/missing", counted([](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        }));
        server_.Get("/stall", counted([this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back until the test ends (at most a few seconds).
            std::unique_lock lock(mutex_);
            // The predicate keeps a spurious wake-up from answering early, and lets a request that
            // arrives after stopping_ was set answer without waiting.
            released_.wait_for(lock, std::chrono::seconds(5), [this] { return stopping_; });
            res.set_content("late", "text/plain");
        }));
        server_.Get("/big", counted([](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(256 * 1024, 'b'), "application/octet-stream");
        }));
        server_.Get("/big-chunked", counted([](const httplib::Request&, httplib::Response& res) {
            // httplib calls this again with the offset advanced by what was written: 16 parts of
            // 16 KiB, then a call at offset 262,144 that ends the body. Chunked bodies declare no
            // length, so a client can enforce its cap only by counting bytes as they arrive.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 256 * 1024) {
                    sink.done();
                    return true;
                }
                std::string part(16 * 1024, 'c');
                return sink.write(part.data(), part.size());
            });
        }));
        server_.Get("/to-ftp", counted([](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/file");
        }));
        server_.Get("/hop", counted([](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); }));
        // Binding happens before the thread starts, so port_ is already known when url() is first
        // used. The system picks a free port, which avoids clashes with other processes.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Returns once the listening loop is up, or after about a second (500 tries of 2 ms).
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LoopbackServer() {
        {
            // Set under the mutex so that a stalled handler can't check the flag, miss the
            // notification and then sleep out its full five seconds.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Handlers are woken before the stop and the join, since a handler still waiting would
        // hold up the shutdown.
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
};

struct Caller : Component {
    ENG_COMPONENT(Caller, "Test.CurlCaller")
};

// The URL and options are taken by value, so the coroutine frame keeps its own copies while it is
// suspended. `out` must outlive the routine; it stays empty if the routine is stopped before the
// answer.
Routine fetch(std::string url, Options options, std::optional<Response>* out) {
    *out = co_await Http::get(url, options);
}

TEST(CurlLoopback, RealClientAnswersCapsTimesOutAndRefusesForeignRedirects) {
    // The baseline is taken before the server and the runner exist. The block below destroys both
    // before the second count, so a thread left behind by either shows up as a difference.
    const int threadsBefore = threadCount();
    {
        LoopbackServer server;
        test::Runner runner;
        runner.scenes().add(0, "net", [] { Node::create("caller")->addComponent<Caller>(); });
        runner.start();
        Http::setTransport(std::make_unique<CurlHttp>());
        runner.step();
        Caller* caller = findFirst<Caller>();
        ASSERT_NE(caller, nullptr);

        // Frames keep their fixed step; the wall clock only bounds how long we wait.
        auto get = [&](const std::string& path, Options o) {
            std::optional<Response> got;
            caller->startRoutine(fetch(server.url(path), o, &got));
            // Eight seconds is longer than the five for which /stall holds its answer. The short
            // sleep in the loop gives the server's threads time between frames.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
            while (!got && std::chrono::steady_clock::now() < deadline) {
                runner.step();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return got;
        };

        Options capped;
        // A quarter of the 256 KiB that /big and /big-chunked send, so both must run into the cap.
        capped.maxBody = 64 * 1024;
        Options quick;
        quick.timeout = 0.4;
        // A status of 0 or a null body means that field is not compared. The refused redirect
        // keeps the status of the reply that asked for it, 302.
        struct Case {
            const char* path;
            Options options;
            const char* error;
            int status;
            const char* body;
        } cases[] = {
            {"/ok", {}, "", 200, "hello"},
            {"/hop", {}, "", 200, "hello"},
            {"/missing", {}, "http 404", 404, "no such thing"},
            {"/stall", quick, "timed out", 0, nullptr},
            {"/big", capped, "body too large", 0, nullptr},
            {"/big-chunked", capped, "body too large", 0, nullptr},
            {"/to-ftp", {}, "redirect refused", 302, nullptr},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            auto r = get(c.path, c.options);
            ASSERT_TRUE(r) << "no answer within the wall-time bound";
            EXPECT_EQ(r->error, c.error);
            if (c.status) {
                EXPECT_EQ(r->status, c.status);
            }
            if (c.body) {
                EXPECT_EQ(r->text(), c.body);
            }
            if (std::string(c.path) == "/ok") {
                // The server sends the name as X-Test, so the lookup must not depend on the
                // spelling used on the wire.
                EXPECT_EQ(r->header("x-test"), "yes");
            }
        }
        // The same route without a cap of its own: the default limit has to let 262,144 bytes
        // through, which shows that the earlier refusal came from the option.
        auto whole = get("/big", {});
        ASSERT_TRUE(whole);
        EXPECT_TRUE(whole->ok()) << whole->error;
        EXPECT_EQ(whole->bytes.size(), 256u * 1024u);

        // Stopping the routine drops the transfer from the multi handle at once.
        std::optional<Response> never;
        RoutineHandle h = caller->startRoutine(fetch(server.url("/stall"), {}, &never));
        // These frames run without sleeping, so they are over long before the stalled route would
        // answer.
        runner.runFrames(3);
        EXPECT_EQ(Http::transport().inFlight(), 1u);
        h.stop();
        // Checked with no frame in between: stopping must cancel the transfer itself and not leave
        // it for a later poll.
        EXPECT_EQ(Http::transport().inFlight(), 0u);
        runner.runFrames(3);
        EXPECT_FALSE(never);

        // The routes add up to about ten requests, /hop counting twice because its redirect lands
        // on /ok. The cap leaves room but would expose a client that keeps asking.
        EXPECT_LE(server.requests(), LoopbackServer::kMaxRequests);
        // The transport is set through static calls, so the scripted one is put back before the
        // runner goes away and the threads are counted.
        Http::useScripted();
    }
    EXPECT_EQ(threadCount(), threadsBefore) << "the server's threads are joined and curl left none";
}

} // namespace
