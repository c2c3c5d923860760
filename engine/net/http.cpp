/*
 * Connects routines to the one installed transport. Awaiting a get first checks the request, then
 * starts a transfer whose completion fills a shared slot and raises its done flag; the waiting
 * routine resumes on that flag and takes the response out. The transport is polled by the hook
 * that install adds, so without it no transfer would finish.
 */
#include "engine/net/http.h"

#include "engine/core/engine.h"
#include "engine/net/request_rules.h"
#include "engine/net/scripted_http.h"
#include "engine/util/log.h"

namespace eng::net {
namespace {

std::unique_ptr<Transport>& current() {
    static std::unique_ptr<Transport> t = std::make_unique<ScriptedHttp>();
    return t;
}

} // namespace

// One counter serves all transports, so an id from a replaced transport cannot match a transfer in
// the new one. Counting starts at 1, which leaves 0 to mean "not started".
uint64_t Transport::nextId() {
    static uint64_t id = 0;
    return ++id;
}

struct PendingGet::Slot {
    Request request;
    uint64_t id = 0;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    Response response;
};

PendingGet::PendingGet(std::string url, Options options) : slot_(std::make_shared<Slot>()) {
    slot_->request = Request{std::move(url), std::move(options)};
}

PendingGet::PendingGet(PendingGet&& o) noexcept = default;

// A moved-from object has a null slot, and a refused request keeps id 0; neither has anything to
// cancel.
PendingGet::~PendingGet() {
    if (slot_ && slot_->id && !*slot_->done) Http::transport().cancel(slot_->id);
}

bool PendingGet::await_ready() {
    std::string refused = checkRequest(slot_->request);
    if (refused.empty()) return false;
    log::warning("http: " + refused + ": " + slot_->request.url);
    slot_->response.error = std::move(refused);
    *slot_->done = true;
    return true;
}

void PendingGet::await_suspend(Routine::Handle h) {
    // The completion holds the slot weakly, so an answer that arrives after the awaiter is gone is
    // dropped rather than written.
    std::weak_ptr<Slot> weak = slot_;
    slot_->id = Http::transport().start(slot_->request, [weak](Response r) {
        if (auto s = weak.lock()) {
            s->response = std::move(r);
            *s->done = true;
        }
    });
    waitExternal(slot_->done).await_suspend(h);
}

Response PendingGet::take() { return std::move(slot_->response); }

TexturePtr decodeTexture(const std::vector<uint8_t>& bytes) {
    auto tex = std::make_shared<Texture>();
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!tex->loadImage(view)) return nullptr;
    return tex;
}

TextureResult TextureAwaiter::await_resume() {
    TextureResult out{take(), nullptr};
    // An "http 404" answer may carry a body, but an error page is not worth decoding.
    if (!out.response.ok()) return out;
    out.texture = decodeTexture(out.response.bytes);
    if (!out.texture) out.response.error = "decode failed";
    return out;
}

GetAwaiter Http::get(std::string url, Options options) { return GetAwaiter(std::move(url), std::move(options)); }
TextureAwaiter Http::getTexture(std::string url, Options options) { return TextureAwaiter(std::move(url), std::move(options)); }

Transport& Http::transport() { return *current(); }

// Null puts a fresh scripted fake in place, so transport() has an object to return.
void Http::setTransport(std::unique_ptr<Transport> t) { current() = t ? std::move(t) : std::make_unique<ScriptedHttp>(); }

ScriptedHttp& Http::useScripted() {
    auto fake = std::make_unique<ScriptedHttp>();
    ScriptedHttp& ref = *fake;
    current() = std::move(fake);
    return ref;
}

ScriptedHttp* Http::scripted() { return dynamic_cast<ScriptedHttp*>(current().get()); }

void install(Engine& engine) {
    engine.addPhaseHook(Phase::PlatformPoll, [] { Http::transport().poll(); });
}

} // namespace eng::net
