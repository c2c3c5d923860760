#pragma once
// What carries a request: the scripted fake (the headless default) or the curl client. A
// transport is polled once per frame in the platform phase and calls a transfer's completion
// from that poll, never from inside `start`; cancelling drops the completion unrun.
#include <cstdint>
#include <functional>

#include "engine/net/response.h"

namespace eng::net {

class Transport {
public:
    using Completion = std::function<void(Response)>;

    virtual ~Transport() = default;
    // The request has passed checkRequest. Returns an id unique for the process.
    virtual uint64_t start(Request request, Completion done) = 0;
    virtual void cancel(uint64_t id) = 0;
    virtual void poll() = 0;
    virtual size_t inFlight() const = 0;

protected:
    static uint64_t nextId();
};

} // namespace eng::net
