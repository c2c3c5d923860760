#pragma once
// HTTP GET for routines. `co_await net::Http::get(url)` suspends the routine until the answer
// is complete and gives the Response; the routine resumes in the routine phase of the frame
// whose platform poll completed the transfer (never in the frame it asked). A refused URL
// answers at once, without suspending. Stopping the routine (or destroying its owner) cancels
// the transfer: nothing is delivered and the client forgets it.
//
// There is one transport per process: the scripted fake unless the window build installs the
// curl client. `install(engine)` adds the poll to the engine's platform phase (the host does it).
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/net/response.h"
#include "engine/net/transport.h"
#include "engine/render/texture.h"

namespace eng {
class Engine;
}

namespace eng::net {

class ScriptedHttp;

// Shared by the awaiters below: one transfer and where its answer goes.
class PendingGet {
public:
    PendingGet(std::string url, Options options);
    ~PendingGet(); // cancels a transfer still in flight
    PendingGet(const PendingGet&) = delete;
    PendingGet& operator=(const PendingGet&) = delete;
    PendingGet(PendingGet&&) noexcept;

    bool await_ready();
    void await_suspend(Routine::Handle h);

protected:
    Response take();

private:
    struct Slot;
    std::shared_ptr<Slot> slot_;
};

class GetAwaiter : public PendingGet {
public:
    using PendingGet::PendingGet;
    Response await_resume() { return take(); }
};

struct TextureResult {
    Response response;
    TexturePtr texture; // set only when response.ok()
};

class TextureAwaiter : public PendingGet {
public:
    using PendingGet::PendingGet;
    // Decodes with the texture decoder's limits (bytes and side); failure: "decode failed".
    TextureResult await_resume();
};

class Http {
public:
    static GetAwaiter get(std::string url, Options options = {});
    static TextureAwaiter getTexture(std::string url, Options options = {});

    static Transport& transport();
    static void setTransport(std::unique_ptr<Transport> t);
    // A fresh scripted fake, installed and returned (tests script it through this).
    static ScriptedHttp& useScripted();
    // The installed transport when it is the fake, else null.
    static ScriptedHttp* scripted();
};

// Polls the transport in the engine's platform phase.
void install(Engine& engine);

// Texture from encoded bytes under the decoder's limits, or null.
TexturePtr decodeTexture(const std::vector<uint8_t>& bytes);

} // namespace eng::net
