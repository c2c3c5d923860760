#pragma once
// The scripted HTTP fake, the headless default. Rules map an exact URL, or a URL prefix, to
// replies; an unmatched URL gives "no route", so nothing ever reaches a network.
//
// Matching: an exact rule first, else the longest matching prefix. A rule holds a sequence of
// replies: each request takes the next one, and the last one keeps answering.
//
// Timing: a request completes in the platform poll that comes `delayFrames` polls after the
// first poll following the request (0 = the next frame), and not before `delaySeconds` of
// unscaled time have passed since it was made. A request still unanswered when its `timeout`
// has passed completes with "timed out" instead; a `stall` reply never answers by itself.
//
// A 3xx reply with a `location` is followed like the real client does: at most five hops,
// http and https only, an absolute location or a path on the same origin.
//
// Every request is logged, in the order made, with its outcome once known.
#include <string>
#include <vector>

#include "engine/net/transport.h"

namespace eng::net {

struct FakeReply {
    int status = 200;
    std::string body;
    Headers headers;
    std::string error;       // a transport failure: the response gets "transport: " + error
    std::string location;    // for a 3xx status
    int delayFrames = 0;
    double delaySeconds = 0;
    bool stall = false;      // never answers; only the time-out or a cancel ends it

    static FakeReply ok(std::string body) { FakeReply r; r.body = std::move(body); return r; }
    static FakeReply withStatus(int status, std::string body = {}) { FakeReply r; r.status = status; r.body = std::move(body); return r; }
    static FakeReply failure(std::string error) { FakeReply r; r.error = std::move(error); r.status = 0; return r; }
    static FakeReply redirect(std::string location, int status = 302) { FakeReply r; r.status = status; r.location = std::move(location); return r; }
    static FakeReply stalled() { FakeReply r; r.stall = true; return r; }
};

class ScriptedHttp : public Transport {
public:
    struct Logged {
        std::string url;
        Options options;
        std::string outcome; // "" while in flight, "ok", an error text, or "cancelled"
    };

    void on(std::string url, FakeReply reply) { onSequence(std::move(url), {std::move(reply)}); }
    void onSequence(std::string url, std::vector<FakeReply> replies);
    void onPrefix(std::string prefix, FakeReply reply);
    void clearRules();

    const std::vector<Logged>& log() const { return log_; }
    std::vector<std::string> urls() const;
    void clearLog() { log_.clear(); }

    uint64_t start(Request request, Completion done) override;
    void cancel(uint64_t id) override;
    void poll() override;
    size_t inFlight() const override { return flights_.size(); }

private:
    struct Rule {
        std::string key;
        bool prefix = false;
        std::vector<FakeReply> replies;
        size_t next = 0;
    };
    struct Flight {
        uint64_t id = 0;
        size_t logIndex = 0;
        Request request;
        Completion done;
        int64_t startNs = 0;
        int polls = 0;
        bool routed = false;
        bool timedOut = false;
        FakeReply reply;
    };

    const FakeReply* take(const std::string& url);
    Response answer(Flight& f);

    std::vector<Rule> rules_;
    std::vector<Flight> flights_;
    std::vector<Logged> log_;
};

} // namespace eng::net
