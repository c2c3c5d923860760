/*
 * Wraps POSIX and std::filesystem calls into whole-file reads, replace-by-rename writes, sorted
 * listings and path building, with failures reported through return values and log lines. Two
 * folder settings share one static: the private folder, resolved and created on first use, and the
 * assets root, which is just stored. Writes go through writeBytes, and its temp-file naming is
 * matched again by the sweep that runs when the private folder is first asked for. Names from
 * outside pass through safeChild or safeRelative, which check them before joining. Set the private
 * path before the first privatePath() call, because that call otherwise settles on a default taken
 * from the environment.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/util/digest.h"
#include "engine/util/log.h"

namespace fs = std::filesystem;

namespace eng::files {
namespace {

// privateSet tells a chosen or resolved path from no path yet. privateReady means the folder
// behind the current path has been through creation and the temp sweep, so a new path must clear
// it.
struct Paths {
    std::string privatePath;
    bool privateSet = false;
    bool privateReady = false;
    std::string dataPath = "assets";
};
// A function-local static is built on the first call, so the paths can be used during the start-up
// of other static objects.
Paths& paths() {
    static Paths p;
    return p;
}

std::string errnoText(int e) { return std::strerror(e); }

// "save.dat" gives ".", "/save.dat" gives "/" and "a/b/save.dat" gives "a/b", so the result can
// always be opened as a folder name and is never empty.
std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A path that ends in a slash gives an empty leaf.
std::string leafOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken: if 4 of 10
// bytes go out, p advances by 4 and 6 are left. Empty data succeeds without a call. On false,
// errno is still that of the failed write, which the caller's message uses.
bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder's entries, not the file, so syncing the file alone does not make its
// new name durable. The folder is opened read-only just to have a descriptor to sync.
bool fsyncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool hasControl(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // char may be signed. Without the cast the bytes of UTF-8 letters would be negative,
        // compare below 0x20 and be taken for control characters.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// Whole seconds only, so two calls within one second give the same text; asideName resolves that
// clash.
std::string utcStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// A folder that cannot be opened gives a warning and an empty list, which callers cannot tell from
// an empty folder. An entry whose type cannot be read counts as no match. The type tests follow
// symbolic links.
std::vector<std::string> listEntries(const std::string& dir, bool wantDirs) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        log::warning("files: cannot list '" + dir + "': " + ec.message());
        return out;
    }
    for (const auto& entry : it) {
        std::error_code e2;
        bool match = wantDirs ? entry.is_directory(e2) : entry.is_regular_file(e2);
        if (match) out.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// The name writeBytes gives its temp file: ".tmp-" + leaf + "-" + six characters of mkstemp.
bool isTempName(std::string_view name) {
    constexpr std::string_view prefix = ".tmp-";
    constexpr size_t suffix = 6;
    // The shortest match has 5 + 1 + 1 + 6 = 13 characters, such as ".tmp-a-Xy12Z9". The length
    // test must come first, since the checks below index back from the end. Keep this pattern in
    // step with the template in writeBytes.
    if (name.size() < prefix.size() + 1 + 1 + suffix || !name.starts_with(prefix)) return false;
    if (name[name.size() - suffix - 1] != '-') return false;
    return std::all_of(name.end() - suffix, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// A temp file still there when a run first uses the folder is what a kill left of an atomic
// write: the target kept its old contents, so the temp is only litter.
void removeStaleTemps(const std::string& dir) {
    int removed = 0;
    for (const std::string& name : listEntries(dir, false)) {
        if (!isTempName(name)) continue;
        const std::string path = join(dir, name);
        struct stat st;
        // The listing follows links, so a link to a regular file can be among the names. lstat
        // looks at the entry itself and leaves such a link alone.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    if (removed > 0)
        log::info("files: removed " + std::to_string(removed) + " temp files of interrupted writes in '" + dir + "'");
}

} // namespace

// "data//" becomes "data", while a lone "/" stays. Clearing privateReady makes the next
// privatePath() create and sweep the folder again, even when the same path is set twice.
void setPrivatePath(std::string path) {
    Paths& p = paths();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    p.privatePath = std::move(path);
    p.privateSet = true;
    p.privateReady = false;
}

// If the folder cannot be created, the error is logged once and the path is still returned;
// creation is not tried again until setPrivatePath is called. The reference is to the shared
// static, so a later setPrivatePath changes the text it shows.
const std::string& privatePath() {
    Paths& p = paths();
    if (!p.privateSet) {
        p.privatePath = defaultPrivatePath();
        p.privateSet = true;
    }
    if (!p.privateReady) {
        std::error_code ec;
        if (!fs::is_directory(p.privatePath, ec)) {
            fs::path dir(p.privatePath);
            // Missing parents get the default mode; the 0700 below applies to the last folder
            // alone.
            if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
            if (::mkdir(p.privatePath.c_str(), 0700) != 0 && errno != EEXIST)
                log::error("files: cannot create the private folder '" + p.privatePath + "': " + errnoText(errno));
        }
        p.privateReady = true;
        // The sweep runs before the path is handed out, so writes made through the returned path
        // cannot lose their temp files to it.
        removeStaleTemps(p.privatePath);
    }
    return p.privatePath;
}

// A relative XDG_DATA_HOME is ignored and HOME is tried next: "/home/u" gives
// "/home/u/.local/share/menagerie". With neither, the folder depends on the working directory.
std::string defaultPrivatePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return join(xdg, "menagerie");
    const char* home = std::getenv("HOME");
    if (home && *home) return join(join(home, ".local/share"), "menagerie");
    return ".menagerie";
}

// Stores the path without checking that it exists.
void setDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    paths().dataPath = std::move(path);
}

const std::string& dataPath() { return paths().dataPath; }

// stat follows links, so a dangling link counts as absent, as does a path that cannot be reached.
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDir(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> readBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) log::warning("files: cannot open '" + path + "': " + errnoText(errno));
        return std::nullopt;
    }
    struct stat st;
    // Checking the open descriptor means the file tested is the file read. A folder opens without
    // error in read-only mode and is turned away here.
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        log::warning("files: '" + path + "' is not a regular file");
        return std::nullopt;
    }
    std::string out;
    char buf[65536];
    for (;;) {
        // Reads until the end is reported and does not rely on st_size, so a file that grows
        // meanwhile is still read to its end.
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first because close() may overwrite errno.
            int e = errno;
            ::close(fd);
            log::warning("files: cannot read '" + path + "': " + errnoText(e));
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

std::optional<std::string> readText(const std::string& path) { return readBytes(path); }

namespace {
std::function<void()>& beforeReplaceHook() {
    static std::function<void()> hook;
    return hook;
}
} // namespace

void setBeforeReplaceHookForTests(std::function<void()> hook) { beforeReplaceHook() = std::move(hook); }

// The plain branch truncates the target at once, so a failure part-way leaves a partial file. The
// atomic branch builds a new file each time, so there the mode is applied on every write, even
// over an existing target.
bool writeBytes(const std::string& path, std::string_view data, bool atomic, unsigned mode) {
    if (path.empty()) {
        log::warning("files: write to an empty path refused");
        return false;
    }
    if (!atomic) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
        if (fd < 0) {
            log::warning("files: cannot write '" + path + "': " + errnoText(errno));
            return false;
        }
        bool ok = writeAll(fd, data);
        int e = errno;
        ok = (::close(fd) == 0) && ok;
        if (!ok) log::warning("files: writing '" + path + "' failed: " + errnoText(e));
        return ok;
    }

    // The temp file must share the target's folder, because rename() cannot cross file systems.
    const std::string dir = parentOf(path);
    // Keep the temp name within the 255-byte component limit whatever the target's length.
    std::string tmpl = dir + "/.tmp-" + leafOf(path).substr(0, 200) + "-XXXXXX";
    // mkstemp fills in the six X's within tmpl itself, so from here on tmpl holds the real name
    // used by unlink and rename. The longest leaf is 5 + 200 + 1 + 6 = 212 bytes.
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        log::warning("files: cannot create a temp file for '" + path + "': " + errnoText(errno));
        return false;
    }
    // For use only while fd is open. errno is read first, since the clean-up calls may change it.
    auto fail = [&](const char* what) {
        int e = errno;
        ::close(fd);
        ::unlink(tmpl.c_str());
        log::warning("files: " + std::string(what) + " '" + path + "': " + errnoText(e));
        return false;
    };
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // mkstemp creates the file with mode 0600, and fchmod is not reduced by the umask, so the file
    // gets exactly the mode asked for.
    if (::fchmod(fd, mode) != 0) return fail("cannot set the mode of");
    if (!writeAll(fd, data)) return fail("cannot write");
    // The data must reach the disk before the rename; otherwise a power cut could leave the new
    // name on incomplete contents.
    if (::fsync(fd) != 0) return fail("cannot sync");
    // The descriptor must not be closed a second time after a failed close, so this branch cleans
    // up itself and does not call fail().
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmpl.c_str());
        log::warning("files: cannot close '" + path + "': " + errnoText(e));
        return false;
    }
    if (beforeReplaceHook()) beforeReplaceHook()();
    // Replaces the target in one step. A symbolic link at this path is itself replaced, not the
    // file it points to.
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmpl.c_str());
        log::warning("files: cannot replace '" + path + "': " + errnoText(e));
        return false;
    }
    // The new contents are already in place, so a failed folder sync is a warning and not a failed
    // write.
    if (!fsyncDir(dir)) log::warning("files: cannot sync the folder of '" + path + "'");
    return true;
}

bool writeText(const std::string& path, std::string_view text, bool atomic) {
    return writeBytes(path, text, atomic);
}

bool deleteFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    log::warning("files: cannot delete '" + path + "': " + errnoText(errno));
    return false;
}

std::vector<std::string> listFiles(const std::string& dir) { return listEntries(dir, false); }
std::vector<std::string> listDirs(const std::string& dir) { return listEntries(dir, true); }

// The mode is for the last folder; missing parents get the default, and a folder that already
// exists keeps its own mode.
bool createDir(const std::string& path, unsigned mode) {
    if (path.empty()) return false;
    if (isDir(path)) return true;
    std::error_code ec;
    fs::path p(path);
    if (p.has_parent_path() && !p.parent_path().empty()) fs::create_directories(p.parent_path(), ec);
    // EEXIST can mean that another process made the folder after the test above, which is fine; a
    // regular file at this path still fails, through isDir.
    if (::mkdir(path.c_str(), mode) == 0 || (errno == EEXIST && isDir(path))) return true;
    log::warning("files: cannot create folder '" + path + "': " + errnoText(errno));
    return false;
}

// join("a/", "/b") gives "a/b". When either side is empty the other is returned unchanged, so with
// an empty first part a leading slash in the second stays.
std::string join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() != '/') out.push_back('/');
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    out.append(b);
    return out;
}

// The first rule that matches gives the reason. The log line carries that reason but not the
// refused name.
std::optional<std::string> safeChild(const std::string& dir, std::string_view name) {
    const char* why = nullptr;
    if (name.empty()) why = "empty";
    else if (name == "." || name == "..") why = "a dot name";
    else if (name.size() > 255) why = "longer than 255 bytes";
    else if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) why = "a separator";
    else if (name.find('\0') != std::string_view::npos) why = "a NUL byte";
    else if (hasControl(name)) why = "a control character";
    if (why) {
        log::warning(std::string("files: unsafe file name refused (") + why + ")");
        return std::nullopt;
    }
    return join(dir, name);
}

// With base "assets", "a/./b/../c" pushes a and b, drops b, pushes c and gives "assets/a/c".
// "a/../../b" is refused at the second "..", where no part is left to drop. The disk is not
// consulted.
std::optional<std::string> safeRelative(const std::string& base, std::string_view rel) {
    auto refuse = [](const char* why) -> std::optional<std::string> {
        log::warning(std::string("files: unsafe relative path refused (") + why + ")");
        return std::nullopt;
    };
    if (rel.empty()) return refuse("empty");
    if (rel.front() == '/') return refuse("absolute");
    if (rel.find('\\') != std::string_view::npos) return refuse("a backslash");
    if (rel.find('\0') != std::string_view::npos) return refuse("a NUL byte");
    if (hasControl(rel)) return refuse("a control character");
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The last part sets end to rel.size(), so start becomes one more and the loop ends. With "a/"
    // the test lets one more round run on an empty part, which is ignored.
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string_view::npos) end = rel.size();
        std::string_view part = rel.substr(start, end - start);
        if (part.size() > 255) return refuse("a component longer than 255 bytes");
        if (part == "..") {
            if (parts.empty()) return refuse("escapes its folder");
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // Input such as "." or "a/.." would otherwise return the base folder itself.
    if (parts.empty()) return refuse("names no file");
    std::string out = base;
    for (auto part : parts) out = join(out, part);
    return out;
}

// "PNG" and ".png" give the same name for the same text, as one leading dot is removed and letters
// are lowered. "tar.gz" is dropped because of its inner dot.
std::string digestName(std::string_view text, std::string_view ext) {
    std::string name = digest::md5Hex(text);
    if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    if (ext.empty()) return name;
    bool ok = ext.size() <= 16 && std::all_of(ext.begin(), ext.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    if (!ok) {
        log::warning("files: unsafe extension dropped from a digest name");
        return name;
    }
    name.push_back('.');
    for (char c : ext) name.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    return name;
}

namespace {
// Tries the plain stamped name first, then "-1", "-2" and so on until one is unused.
std::string asideName(const std::string& path) {
    const std::string stem = path + ".corrupt-" + utcStamp();
    std::string target = stem;
    for (int n = 1; exists(target); ++n) target = stem + "-" + std::to_string(n);
    return target;
}
} // namespace

// The path only supplies the name and is not read. The atomic write means the copy is either
// complete or absent.
std::optional<std::string> copyAside(const std::string& path, std::string_view contents) {
    const std::string target = asideName(path);
    if (!writeBytes(target, contents, true, 0600)) return std::nullopt;
    return target;
}

std::optional<std::string> moveAside(const std::string& path) {
    if (!exists(path)) {
        log::warning("files: nothing to move aside at '" + path + "'");
        return std::nullopt;
    }
    const std::string target = asideName(path);
    // The new name is in the same folder, so this is a rename without copying, and contents and
    // mode stay as they were.
    if (::rename(path.c_str(), target.c_str()) != 0) {
        log::warning("files: cannot move '" + path + "' aside: " + errnoText(errno));
        return std::nullopt;
    }
    // The result is ignored because the move has already happened.
    fsyncDir(parentOf(path));
    return target;
}

// privatePath() runs before the name is checked, so even a refused name can trigger the folder's
// creation and sweep.
std::optional<std::string> privateFile(std::string_view name) { return safeChild(privatePath(), name); }

} // namespace eng::files
