/*
 * Fetches pictures over HTTP, keeps their bytes in private files and probes whether the network
 * answers. GetLocalPath is the gate for LoadPicture and CachePicture: an address it rejects ends
 * the routine before any request. Both store the downloaded bytes through writeCache, and
 * LoadFromLocal reads them back and decodes them again. The connection checks start a ConnectUrl
 * routine on the caller's component and touch no files.
 */
#include "framework/picture_cache.h"

#include "engine/net/hosts.h"
#include "engine/net/http.h"
#include "engine/net/request_rules.h"
#include "engine/storage/files.h"
#include "engine/util/digest.h"
#include "engine/util/log.h"
#include "engine/util/text.h"

namespace CUtils {
namespace {

constexpr const char* kCacheFolder = "piccache";

bool webAddress(const std::string& url) {
    // An empty answer from checkRequest means it found nothing against the request; the scheme is
    // tested first, so other schemes never reach it.
    const std::string scheme = eng::net::schemeOf(url);
    return (scheme == "http" || scheme == "https") && eng::net::checkRequest({url, {}}).empty();
}

eng::TexturePtr decode(std::string_view bytes) {
    auto tex = std::make_shared<eng::Texture>(2, 2, eng::TextureFormat::RGB24);
    if (!tex->loadImage(bytes)) return nullptr;
    return tex;
}

// Writes a body that already decoded; false (logged) when the file cannot be written.
bool writeCache(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The folder is requested before each write, so the first picture needs no separate setup. The
    // modes give access to the owner alone.
    eng::files::createDir(eng::files::join(eng::files::privatePath(), kCacheFolder), 0700);
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (eng::files::writeBytes(path, view, true, 0600)) return true;
    eng::log::error("picture cache: cannot write " + path);
    return false;
}

} // namespace

std::optional<std::string> GetLocalPath(const std::string& url) {
    if (!webAddress(url)) {
        eng::log::warning("picture cache: not a web address: " + url);
        return std::nullopt;
    }
    // Hashing gives a name of fixed length, 64 hex digits plus ".img", with no characters from the
    // address in it. Addresses that differ only in their query get separate files.
    return eng::files::join(eng::files::join(eng::files::privatePath(), kCacheFolder), eng::digest::sha256Hex(url) + ".img");
}

bool IsCacheExists(const std::string& url) {
    // Only the file's presence is tested, so LoadFromLocal can still return false after this
    // returned true.
    auto path = GetLocalPath(url);
    return path && eng::files::isFile(*path);
}

bool LoadFromLocal(const PictureCallback& callback, const std::string& localPath, int width, int height) {
    if (!eng::files::isFile(localPath)) return false;
    auto bytes = eng::files::readBytes(localPath);
    eng::TexturePtr tex = bytes ? decode(*bytes) : nullptr;
    if (!tex) {
        eng::log::warning("picture cache: dropping a cache file that is not a picture: " + localPath);
        eng::files::deleteFile(localPath);
        return false;
    }
    // The callback runs before this function returns, and an empty one still counts as loaded.
    if (callback) callback(std::move(tex));
    return true;
}

// The parameters are taken by value because the routine goes on using them after the caller's
// arguments may be gone.
eng::Routine LoadPicture(std::string url, PictureCallback callback, int width, int height, bool useCached) {
    const auto path = GetLocalPath(url);
    if (!path) co_return;
    if (useCached && LoadFromLocal(callback, *path, width, height)) co_return;
    eng::net::TextureResult got = co_await eng::net::Http::getTexture(url);
    if (got.response.ok()) {
        // The picture is handed over before the write, so a failed write costs only the cached
        // copy.
        if (callback) callback(got.texture);
        writeCache(*path, got.response.bytes);
        co_return;
    }
    // Matters mostly when `useCached` is false: the cache was skipped above and now serves as the
    // fallback.
    LoadFromLocal(callback, *path, width, height);
}

eng::Routine CachePicture(std::string url, std::function<void(bool)> result) {
    const auto path = GetLocalPath(url);
    if (!path) co_return;
    // getTexture rather than a plain get, so the body has been decoded before its bytes are
    // stored; the texture itself is dropped.
    eng::net::TextureResult got = co_await eng::net::Http::getTexture(url);
    if (!got.response.ok()) {
        if (result) result(false);
        co_return;
    }
    if (!writeCache(*path, got.response.bytes)) co_return;
    if (result) result(true);
}

eng::SpritePtr CreateSprite(eng::TexturePtr texture, int width, int height) {
    // A width of 200 and a height of 100 give a sprite of 2 by 1 units.
    return eng::Sprite::create(std::move(texture), eng::Rect{0, 0, float(width), float(height)}, {0.5f, 0.5f}, 100);
}

std::string GetFacePictureURL(const std::string& facebookID, std::optional<int> width, std::optional<int> height,
                              std::optional<std::string> type) {
    std::string query;
    if (width) query += "&width=" + std::to_string(*width);
    if (height) query += "&height=" + std::to_string(*height);
    if (type) query += "&type=" + eng::text::percentEncode(*type);
    query += "&redirect=false";
    // The leading "g" lets every parameter start with "&": id 42, width 100 and no height or type
    // give "/42/picture?g&width=100&redirect=false".
    return "/" + eng::text::percentEncode(facebookID) + "/picture?g" + query;
}

void CheckConnection(eng::Component& behaviour, std::function<void(int)> connectionListener) {
    behaviour.startRoutine(ConnectUrl(eng::net::Hosts::get(kReachabilityHostName), std::move(connectionListener)));
}

eng::Routine ConnectUrl(std::string url, std::function<void(int)> connectionListener) {
    eng::net::Response r = co_await eng::net::Http::get(url);
    // Failure is tested first, so a failed request with an empty body gives kRequestFailed, not
    // kEmptyAnswer.
    int code = !r.ok() ? kRequestFailed : r.bytes.empty() ? kEmptyAnswer : kConnected;
    if (connectionListener) connectionListener(code);
}

void CheckDisconnection(eng::Component& behaviour, std::function<void()> onDisconnected) {
    // The type of the listener picks the ConnectUrl overload: one without a parameter gets the
    // two-request check.
    behaviour.startRoutine(ConnectUrl(eng::net::Hosts::get(kReachabilityHostName), std::move(onDisconnected)));
}

eng::Routine ConnectUrl(std::string url, std::function<void()> onDisconnected) {
    eng::net::Response first = co_await eng::net::Http::get(url);
    // Only ok() counts here, so an empty answer is still a connection. A success ends the routine
    // without a call, and the pause lets a short dropout pass.
    if (first.ok()) co_return;
    co_await eng::wait(2.0);
    eng::net::Response second = co_await eng::net::Http::get(url);
    if (!second.ok() && onDisconnected) onDisconnected();
}

} // namespace CUtils
