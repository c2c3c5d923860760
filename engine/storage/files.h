#pragma once
// File access for the engine and the game: the private (writable) folder, the read-only assets
// root, whole-file reads and atomic writes, and the safe-name helpers. Any path built from stored
// or outside data (save files, URLs, language names, folder names) must go through safeChild,
// safeRelative, digestName or privateFile before it touches the disk.
// Nothing here throws: failures log and return false or an empty optional.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::files {

// Writable per-install folder. Created (mode 0700) the first time privatePath() is asked for;
// that first use also removes the temp files that killed atomic writes left in it (only names
// of writeBytes' own temp pattern, only directly in the folder).
void setPrivatePath(std::string path);
const std::string& privatePath();
// $XDG_DATA_HOME/menagerie, else $HOME/.local/share/menagerie (else a relative fallback).
std::string defaultPrivatePath();

// Assets root holding resources/ and streaming/. Defaults to "assets" relative to the working folder.
void setDataPath(std::string path);
const std::string& dataPath();

bool exists(const std::string& path);
bool isFile(const std::string& path);
bool isDir(const std::string& path);

// A missing file gives an empty result quietly (callers often probe for a first run);
// any other failure is logged.
std::optional<std::string> readBytes(const std::string& path);
std::optional<std::string> readText(const std::string& path);

// Atomic writes go to a temp file in the same folder, are synced, renamed over the target and the
// folder is synced, so a kill at any point leaves either the old or the new contents.
// `mode` applies to a newly created file.
bool writeBytes(const std::string& path, std::string_view data, bool atomic = true, unsigned mode = 0644);
bool writeText(const std::string& path, std::string_view text, bool atomic = true);
// Tests only: runs inside an atomic write once the temp file is complete and synced, right
// before it replaces the target (where a kill would interrupt it). Empty = none.
void setBeforeReplaceHookForTests(std::function<void()> hook);

bool deleteFile(const std::string& path); // a missing file counts as success
std::vector<std::string> listFiles(const std::string& dir); // names only, sorted by bytes
std::vector<std::string> listDirs(const std::string& dir);  // names only, sorted by bytes
bool createDir(const std::string& path, unsigned mode = 0755); // parents too; existing = success
std::string join(std::string_view a, std::string_view b);

// `name` must be exactly one harmless path component; returns join(dir, name).
std::optional<std::string> safeChild(const std::string& dir, std::string_view name);
// `rel` is normalised lexically ("." and ".." resolved); any escape from `base`, an absolute path,
// a backslash or a control character is refused. Returns base + "/" + the normalised path.
std::optional<std::string> safeRelative(const std::string& base, std::string_view rel);
// Lower-case hex MD5 of `text` plus "." + ext (leading dot optional). An extension that is not
// 1-16 ASCII letters/digits is dropped with a warning.
std::string digestName(std::string_view text, std::string_view ext);
// Renames `path` to "<path>.corrupt-<yyyymmddThhmmssZ>" (UTC; "-N" added on a clash) and returns
// the new path. Silent on success so callers can log their own single line.
std::optional<std::string> moveAside(const std::string& path);
// Writes `contents` (what was read from `path`) under the same kind of name, private, and leaves
// `path` in place; for a file that is still used after its bad parts were dropped.
std::optional<std::string> copyAside(const std::string& path, std::string_view contents);
// The entry point for naming a file in the private folder from outside input.
std::optional<std::string> privateFile(std::string_view name);

} // namespace eng::files
