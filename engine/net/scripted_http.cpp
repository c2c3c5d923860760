/*
 * Plays back prepared replies in place of a network. start picks the reply by rule and copies it
 * into a flight, and poll ages the flights by frames and by engine time until they are answered or
 * time out. answer follows redirects through the same rules, and log_ records each request with
 * its outcome.
 */
#include "engine/net/scripted_http.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/net/request_rules.h"
#include "engine/util/log.h"

namespace eng::net {
namespace {

// Without an engine the time stays 0, so only delays counted in frames can run out.
int64_t nowNs() {
    Engine* e = Engine::current();
    return e ? e->unscaledNs() : 0;
}

bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// An absolute location, or a path on the origin of `from`.
std::string resolve(const std::string& from, const std::string& location) {
    if (!schemeOf(location).empty()) return location;
    // A location with neither a scheme nor a leading slash gives an empty string, which answer
    // reports as "redirect refused".
    if (location.empty() || location[0] != '/') return {};
    size_t schemeEnd = from.find("://");
    if (schemeEnd == std::string::npos) return {};
    // The search starts past "://", whose slashes would otherwise be taken for the path.
    size_t pathStart = from.find_first_of("/?#", schemeEnd + 3);
    return from.substr(0, pathStart) + location;
}

} // namespace

// Replaces an earlier exact rule for the same URL, and its progress through the replies starts
// over; a prefix rule with the same text stays.
void ScriptedHttp::onSequence(std::string url, std::vector<FakeReply> replies) {
    std::erase_if(rules_, [&](const Rule& r) { return !r.prefix && r.key == url; });
    rules_.push_back(Rule{std::move(url), false, std::move(replies), 0});
}

void ScriptedHttp::onPrefix(std::string prefix, FakeReply reply) {
    std::erase_if(rules_, [&](const Rule& r) { return r.prefix && r.key == prefix; });
    rules_.push_back(Rule{std::move(prefix), true, {std::move(reply)}, 0});
}

void ScriptedHttp::clearRules() { rules_.clear(); }

std::vector<std::string> ScriptedHttp::urls() const {
    std::vector<std::string> out;
    for (const auto& l : log_) out.push_back(l.url);
    return out;
}

// An exact rule wins over prefix rules, and among those the longest match wins. The pointer refers
// into rules_, so callers copy the reply before the rules can change.
const FakeReply* ScriptedHttp::take(const std::string& url) {
    Rule* best = nullptr;
    for (auto& r : rules_) {
        if (r.replies.empty()) continue;
        if (!r.prefix && r.key == url) {
            best = &r;
            break;
        }
        if (r.prefix && url.starts_with(r.key) && (!best || r.key.size() > best->key.size())) best = &r;
    }
    if (!best) return nullptr;
    const FakeReply* reply = &best->replies[std::min(best->next, best->replies.size() - 1)];
    // The last reply repeats: with replies A and B, successive calls give A, B, B.
    if (best->next + 1 < best->replies.size()) ++best->next;
    return reply;
}

uint64_t ScriptedHttp::start(Request request, Completion done) {
    log::info("http (scripted): GET " + request.url);
    Flight f;
    f.id = nextId();
    // An index, because log_ grows and a pointer into it could dangle.
    f.logIndex = log_.size();
    f.request = request;
    f.done = std::move(done);
    f.startNs = nowNs();
    if (const FakeReply* r = take(request.url)) {
        f.routed = true;
        f.reply = *r;
    }
    log_.push_back(Logged{request.url, request.options, {}});
    uint64_t id = f.id;
    flights_.push_back(std::move(f));
    return id;
}

void ScriptedHttp::cancel(uint64_t id) {
    auto it = std::find_if(flights_.begin(), flights_.end(), [&](const Flight& f) { return f.id == id; });
    if (it == flights_.end()) return;
    log_[it->logIndex].outcome = "cancelled";
    flights_.erase(it);
}

Response ScriptedHttp::answer(Flight& f) {
    Response resp;
    if (!f.routed) {
        resp.error = "no route";
        return resp;
    }
    FakeReply reply = f.reply;
    std::string url = f.request.url;
    // A redirect status without a location is returned as an ordinary answer. Only the first
    // reply's delays count, as later hops are resolved within this one call.
    for (int hops = 0; isRedirect(reply.status) && !reply.location.empty() && reply.error.empty(); ) {
        // Five hops are followed and the sixth fails.
        if (++hops > 5) {
            resp.error = "too many redirects";
            return resp;
        }
        std::string next = resolve(url, reply.location);
        std::string scheme = schemeOf(next);
        if (scheme != "http" && scheme != "https") {
            resp.error = "redirect refused";
            return resp;
        }
        const FakeReply* r = take(next);
        if (!r) {
            resp.error = "no route";
            return resp;
        }
        reply = *r;
        url = next;
    }
    if (!reply.error.empty()) {
        resp.error = "transport: " + reply.error;
        return resp;
    }
    // A body of exactly maxBody bytes passes.
    if (reply.body.size() > f.request.options.maxBody) {
        resp.error = "body too large";
        return resp;
    }
    resp.status = reply.status;
    resp.headers = reply.headers;
    resp.bytes.assign(reply.body.begin(), reply.body.end());
    if (reply.status >= 400) resp.error = "http " + std::to_string(reply.status);
    return resp;
}

void ScriptedHttp::poll() {
    const int64_t now = nowNs();
    // Completions may start new requests; those wait for the next poll.
    std::vector<Flight> due;
    for (auto it = flights_.begin(); it != flights_.end();) {
        Flight& f = *it;
        ++f.polls;
        const double elapsed = double(now - f.startNs) / 1e9;
        // Both delays must have passed. polls is raised first, so delayFrames 0 answers at the
        // first poll and 2 at the third; a request without a rule fails at the first.
        const bool answered = !f.routed || (!f.reply.stall && f.polls > f.reply.delayFrames && elapsed >= f.reply.delaySeconds);
        const bool timedOut = elapsed >= f.request.options.timeout;
        if (answered || timedOut) {
            // If the answer and the time-out fall due in the same poll, the answer wins.
            f.timedOut = !answered;
            due.push_back(std::move(f));
            it = flights_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& f : due) {
        Response resp;
        if (f.timedOut) resp.error = "timed out";
        else resp = answer(f);
        // Written before the completion runs, so the completion can already see the outcome in the
        // log.
        log_[f.logIndex].outcome = resp.ok() ? "ok" : resp.error;
        if (f.done) f.done(std::move(resp));
    }
}

} // namespace eng::net
