#include "engine/storage/resources.h"

#include <algorithm>

#include "engine/storage/files.h"
#include "engine/util/log.h"

namespace eng {
namespace {

struct Roots {
    std::string resources;
    std::string streaming;
};
Roots& roots() {
    static Roots r;
    return r;
}

std::string withExt(const std::string& base, std::string_view ext) {
    if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    if (ext.empty()) return base;
    return base + "." + std::string(ext);
}

} // namespace

void Resources::setRoot(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    roots().resources = std::move(dir);
}

std::string Resources::root() {
    const std::string& r = roots().resources;
    return r.empty() ? files::join(files::dataPath(), "resources") : r;
}

std::optional<std::string> Resources::checked(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (!p.empty() && p.front() == '/') {
        log::warning("resources: absolute name refused: '" + p + "'");
        return std::nullopt;
    }
    // ".." is refused outright, even when it would stay inside the root.
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        if (p.compare(start, end - start, "..") == 0) {
            log::warning("resources: '..' refused in '" + p + "'");
            return std::nullopt;
        }
        start = end + 1;
    }
    return files::safeRelative(root(), p);
}

std::optional<std::string> Resources::resolve(std::string_view path, std::string_view ext) {
    auto base = checked(path);
    if (!base) return std::nullopt;
    std::string full = withExt(*base, ext);
    if (!files::isFile(full)) return std::nullopt;
    return full;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    for (const char* ext : {"txt", "json", "csv"}) {
        if (auto full = resolve(path, ext)) return files::readText(*full);
    }
    log::warning("resources: text '" + std::string(path) + "' not found");
    return std::nullopt;
}

std::optional<std::string> Resources::loadBytes(std::string_view path, std::string_view ext) {
    if (auto full = resolve(path, ext)) return files::readBytes(*full);
    log::warning("resources: '" + std::string(path) + "' (" + std::string(ext) + ") not found");
    return std::nullopt;
}

std::optional<nlohmann::ordered_json> Resources::loadJson(std::string_view path) {
    auto full = resolve(path, "json");
    if (!full) {
        log::warning("resources: JSON '" + std::string(path) + "' not found");
        return std::nullopt;
    }
    auto text = files::readText(*full);
    if (!text) return std::nullopt;
    auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        log::warning("resources: JSON '" + std::string(path) + "' does not parse");
        return std::nullopt;
    }
    return j;
}

bool Resources::exists(std::string_view path) {
    auto base = checked(path);
    if (!base) return false;
    if (files::isFile(*base)) return true;
    auto slash = base->find_last_of('/');
    std::string dir = base->substr(0, slash);
    std::string leaf = base->substr(slash + 1);
    if (!files::isDir(dir)) return false;
    for (const auto& name : files::listFiles(dir)) {
        // Exactly one extension, so "x.sprite.json" (a sidecar) is not the resource "x".
        if (name.size() > leaf.size() + 1 && name.compare(0, leaf.size(), leaf) == 0 && name[leaf.size()] == '.' &&
            name.find('.', leaf.size() + 1) == std::string::npos)
            return true;
    }
    return false;
}

void Resources::setStreamingRoot(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    roots().streaming = std::move(dir);
}

std::string Resources::streamingPath() {
    const std::string& r = roots().streaming;
    return r.empty() ? files::join(files::dataPath(), "streaming") : r;
}

std::optional<std::string> Resources::readStreaming(std::string_view name) {
    auto full = files::safeRelative(streamingPath(), name);
    if (!full) return std::nullopt;
    if (!files::isFile(*full)) {
        log::warning("resources: streaming asset '" + std::string(name) + "' not found");
        return std::nullopt;
    }
    return files::readBytes(*full);
}

std::vector<std::string> Resources::listStreaming() {
    // Byte order of UTF-8 is code-point order, which listFiles already gives.
    if (!files::isDir(streamingPath())) return {};
    return files::listFiles(streamingPath());
}

Template Resources::loadTemplate(std::string_view name) { return Templates::get(name); }

} // namespace eng
