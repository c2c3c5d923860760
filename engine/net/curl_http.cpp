/*
 * Runs HTTP transfers on libcurl's multi interface from inside the frame loop. start fills a
 * heap-allocated Transfer, hands its easy handle to the multi handle and files it in transfers_ by
 * id. poll then lets curl move data through onBody and onHeader, turns each ended transfer into a
 * Response with finish, and calls its completion. A start that fails takes the same road: its
 * error is stored and delivered at the next poll, so no completion runs inside start. Nothing here
 * locks, so all calls belong on one thread.
 */
#include "engine/net/curl_http.h"

#include <curl/curl.h>

#include <cctype>
#include <vector>

#include "engine/util/log.h"

namespace eng::net {
namespace {

// The static initialiser runs libcurl's global set-up once per process, before the first multi
// handle is made; a failure is logged again for each client built.
void globalInit() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!done) log::error("http: libcurl did not initialise");
}

std::string trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

} // namespace

struct CurlHttp::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    Request request;
    Completion done;
    Response response;
    // Tells an abort made by onBody from other write errors, since curl reports both as
    // CURLE_WRITE_ERROR.
    bool oversize = false;

    // The easy handle goes before the header list, because curl keeps a pointer to the list and
    // does not copy it. The handle must already be detached from the multi handle.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Checked before the bytes are stored, so the buffer stays within the cap: with maxBody 10
        // and 8 bytes held, a chunk of 3 aborts and a chunk of 2 still fits.
        if (t->response.bytes.size() + n > t->request.options.maxBody) {
            t->oversize = true;
            return 0; // aborts the transfer
        }
        t->response.bytes.insert(t->response.bytes.end(), data, data + n);
        return n;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string line(data, n);
        // Each hop of a redirect starts with its status line; keep the last hop's headers only.
        if (line.starts_with("HTTP/")) {
            t->response.headers.clear();
            t->response.bytes.clear();
            return n;
        }
        size_t colon = line.find(':');
        if (colon != std::string::npos) t->response.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        return n;
    }
};

CurlHttp::CurlHttp() {
    globalInit();
    multi_ = curl_multi_init();
    if (!multi_) log::error("http: no curl multi handle");
}

CurlHttp::~CurlHttp() {
    // libcurl wants easy handles removed from the multi handle before they are cleaned up, and the
    // multi handle cleaned up last.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

uint64_t CurlHttp::start(Request request, Completion done) {
    const uint64_t id = nextId();
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->request = std::move(request);
    t->done = std::move(done);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    if (!e || !multi_) {
        t->response.error = "transport: cannot start a transfer";
        transfers_[id] = std::move(t);
        return id; // answered at the next poll
    }
    const auto& o = t->request.options;
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(o.timeout * 1000));
    // Refuses a body whose announced length is over the cap; onBody counts the bytes that really
    // arrive, which also covers answers that announce no length.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxBody));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    // Lets poll get from a finished easy handle back to its Transfer. The pointer stays good when
    // the unique_ptr moves into the map, as the object itself does not move.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // No cookie engine: CURLOPT_COOKIEFILE is never set, so nothing is kept between requests.
    for (const auto& [k, v] : o.headers) t->headerList = curl_slist_append(t->headerList, (k + ": " + v).c_str());
    if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) t->response.error = "transport: cannot start a transfer";
    transfers_[id] = std::move(t);
    return id;
}

// Drops the completion uncalled. An id that has already been delivered is no longer in the map and
// is ignored.
void CurlHttp::cancel(uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

void CurlHttp::finish(Transfer& t, int code) {
    Response& r = t.response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    long redirects = 0;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_COUNT, &redirects);
    r.status = int(status);
    switch (CURLcode(code)) {
    case CURLE_OK:
        if (status >= 400) r.error = "http " + std::to_string(status);
        break;
    case CURLE_OPERATION_TIMEDOUT: r.error = "timed out"; break;
    case CURLE_FILESIZE_EXCEEDED: r.error = "body too large"; break;
    case CURLE_TOO_MANY_REDIRECTS: r.error = "too many redirects"; break;
    // A refused scheme after a redirect, or on a 3xx answer, came from the server's location;
    // otherwise the request's own URL was at fault.
    case CURLE_UNSUPPORTED_PROTOCOL: r.error = redirects > 0 || status / 100 == 3 ? "redirect refused" : "refused url"; break;
    case CURLE_WRITE_ERROR:
        if (t.oversize) {
            r.error = "body too large";
            break;
        }
        [[fallthrough]];
    default: r.error = std::string("transport: ") + curl_easy_strerror(CURLcode(code)); break;
    }
    // Only an "http <status>" failure keeps its body; after other errors the bytes may be a
    // partial download and are dropped.
    if (!r.ok() && r.error != std::string("http ") + std::to_string(status)) r.bytes.clear();
}

void CurlHttp::poll() {
    if (transfers_.empty()) return;
    std::vector<uint64_t> ended;
    // Gathered before curl runs, so errors that finish sets further down do not put an id in the
    // list twice.
    for (auto& [id, t] : transfers_)
        if (!t->response.error.empty()) ended.push_back(id); // never started
    if (multi_) {
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            finish(*t, msg->data.result);
            // Removing the handle invalidates msg, so the result has to be read before this.
            curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
            ended.push_back(t->id);
        }
    }
    // Completions may start or cancel transfers; take each one out before calling it.
    for (uint64_t id : ended) {
        auto it = transfers_.find(id);
        // An earlier completion in this loop may have cancelled this one: if 3 and 4 ended
        // together and 3's completion cancels 4, then 4 is skipped here.
        if (it == transfers_.end()) continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        if (t->done) t->done(std::move(t->response));
    }
}

} // namespace eng::net
