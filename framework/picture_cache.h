#pragma once
// Pictures downloaded once and kept in the private folder, and checks that the network is
// reachable. The routines run on a component the caller chooses: stopping or destroying it
// stops them, and then nothing is called back.
//
// Cache file of an address: <private>/piccache/<lower-case hex SHA-256 of the whole URL>.img,
// for http and https addresses only (anything else has no cache file and is never fetched).
// A body is written only after it decoded as a picture, so the cache holds pictures only; a
// cache file that does not decode is deleted and does not count as loaded.
//
// The reachability address is the "reachability" host (eng::net::Hosts); while it is empty the
// checks behave exactly as for a failed request.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace CUtils {

inline constexpr const char* kReachabilityHostName = "reachability";

using PictureCallback = std::function<void(eng::TexturePtr)>;

// Connection check results.
enum ConnectionResult : int { kConnected = 0, kRequestFailed = 1, kEmptyAnswer = 2 };

std::optional<std::string> GetLocalPath(const std::string& url);
bool IsCacheExists(const std::string& url);
// Hands the decoded file to `callback` and returns true; false when there is no such file, or
// when it does not decode (the file is then deleted).
bool LoadFromLocal(const PictureCallback& callback, const std::string& localPath, int width, int height);

// The cached picture when `useCached` and there is one (no request); else the download, which
// is then written to the cache; else, after a failed download, the cached picture if any.
// The callback runs at most once.
eng::Routine LoadPicture(std::string url, PictureCallback callback, int width, int height, bool useCached);
// Downloads into the cache; `result` (may be empty) gets true once the file is written, false
// after a failed or undecodable download, which leaves any older file as it was.
eng::Routine CachePicture(std::string url, std::function<void(bool)> result);

// A sprite over (0, 0)-(width, height) of the texture, pivot at the centre, 100 px per unit.
eng::SpritePtr CreateSprite(eng::TexturePtr texture, int width, int height);

// "/<id>/picture?g" + "&width=W" + "&height=H" + "&type=T" (each when given) + "&redirect=false";
// the id and the type are percent-encoded.
std::string GetFacePictureURL(const std::string& facebookID, std::optional<int> width = {}, std::optional<int> height = {},
                              std::optional<std::string> type = {});

// Result code of one request: kConnected, kRequestFailed or kEmptyAnswer.
void CheckConnection(eng::Component& behaviour, std::function<void(int)> connectionListener);
eng::Routine ConnectUrl(std::string url, std::function<void(int)> connectionListener);
// Two requests 2.0 s apart; onDisconnected once when both failed.
void CheckDisconnection(eng::Component& behaviour, std::function<void()> onDisconnected);
eng::Routine ConnectUrl(std::string url, std::function<void()> onDisconnected);

} // namespace CUtils
