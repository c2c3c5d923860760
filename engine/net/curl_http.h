#pragma once
// The real client: libcurl's multi interface, driven only from `poll` (once per frame, in the
// platform phase), which never blocks; no threads are started. Each transfer verifies the TLS
// peer and host, keeps no cookies, follows at most five redirects and only to http or https,
// stops at the time-out and aborts as soon as the body passes its cap.
#include <map>
#include <memory>

#include "engine/net/transport.h"

namespace eng::net {

class CurlHttp : public Transport {
public:
    CurlHttp();
    ~CurlHttp() override; // aborts every transfer still running, delivering nothing
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    uint64_t start(Request request, Completion done) override;
    void cancel(uint64_t id) override;
    void poll() override;
    size_t inFlight() const override { return transfers_.size(); }

private:
    struct Transfer;
    void finish(Transfer& t, int code);

    void* multi_ = nullptr;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

} // namespace eng::net
