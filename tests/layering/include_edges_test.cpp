// The module table of docs/ARCHITECTURE.md is the rule; this test holds the tree to it. It reads
// every `#include "..."` of the sources and tests and every `menagerie_library` link line of
// CMakeLists.txt, and fails on an edge the table does not allow (directly or through a folder
// the table lets it include). A new folder must get a row before it can include anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = MENAGERIE_SOURCE_DIR;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Module {
    std::string folder, target;
    std::vector<std::string> direct; // folders it may include besides itself
};

// The rows of the table under the heading "## Module table".
std::vector<Module> readTable() {
    std::istringstream doc(readFile(kRoot / "docs/ARCHITECTURE.md"));
    std::vector<Module> rows;
    std::string line;
    bool inSection = false;
    const std::regex cell("`([^`]+)`");
    while (std::getline(doc, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Module table";
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cols;
        std::stringstream ls(line.substr(1));
        std::string c;
        while (std::getline(ls, c, '|')) cols.push_back(c);
        if (cols.size() < 3) continue;
        auto names = [&](const std::string& s) {
            std::vector<std::string> out;
            for (std::sregex_iterator it(s.begin(), s.end(), cell), end; it != end; ++it) out.push_back((*it)[1]);
            return out;
        };
        auto f = names(cols[0]), t = names(cols[1]);
        if (f.empty() || t.empty()) continue;
        rows.push_back({f[0], t[0], names(cols[2])});
    }
    return rows;
}

// Folder -> every folder it may include (itself, its row, and their rows, transitively).
std::map<std::string, std::set<std::string>> closure(const std::vector<Module>& rows) {
    std::map<std::string, std::vector<std::string>> direct;
    for (const auto& m : rows) direct[m.folder] = m.direct;
    std::map<std::string, std::set<std::string>> all;
    for (const auto& m : rows) {
        std::set<std::string>& s = all[m.folder];
        std::vector<std::string> todo{m.folder};
        while (!todo.empty()) {
            std::string f = todo.back();
            todo.pop_back();
            if (!s.insert(f).second) continue;
            for (const auto& d : direct[f]) todo.push_back(d);
        }
    }
    return all;
}

// The table folder an include or a source path belongs to: the longest row folder it starts with.
std::string owner(const std::string& path, const std::vector<Module>& rows) {
    std::string best;
    for (const auto& m : rows)
        if (path.rfind(m.folder + "/", 0) == 0 && m.folder.size() > best.size()) best = m.folder;
    return best;
}

TEST(ModuleTable, EveryIncludeFollowsTheTable) {
    const auto rows = readTable();
    ASSERT_GE(rows.size(), 10u) << "the module table of docs/ARCHITECTURE.md was not found";
    const auto allowed = closure(rows);
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");

    std::vector<std::string> faults;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot)) {
        const fs::path rel = fs::relative(entry.path(), kRoot);
        const std::string relStr = rel.generic_string();
        if (!entry.is_regular_file() || relStr.rfind("build", 0) == 0 || relStr[0] == '.') continue;
        const std::string ext = rel.extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        // A test of a folder may include what that folder may, plus the headless runner and what
        // the runner may include (the test binary links it).
        std::string subject = relStr;
        bool isTest = false;
        if (subject.rfind("tests/", 0) == 0) {
            subject = subject.substr(6);
            isTest = true;
        }
        const std::string from = owner(subject, rows);
        if (from.empty()) continue; // bench/, tools/ and folders of their own (layering/)
        std::istringstream src(readFile(entry.path()));
        std::string line;
        int n = 0;
        while (std::getline(src, line)) {
            ++n;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string to = owner(m[1].str(), rows);
            if (to.empty()) continue; // a file beside it, or tests' own helpers
            ++checked;
            if (allowed.at(from).count(to)) continue;
            if (isTest && allowed.at("engine/test").count(to)) continue;
            faults.push_back(relStr + ":" + std::to_string(n) + ": " + from + " includes " + m[1].str());
        }
    }
    EXPECT_GT(checked, 500);
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << "includes the module table forbids:" << all;
}

TEST(ModuleTable, EveryLinkLineFollowsTheTable) {
    const auto rows = readTable();
    const auto allowed = closure(rows);
    std::map<std::string, std::string> folderOfTarget;
    for (const auto& m : rows) folderOfTarget[m.target] = m.folder;

    const std::string cmake = readFile(kRoot / "CMakeLists.txt");
    const std::regex lib(R"re(menagerie_library\(\s*(\w+)\s+([\w/]+)([^)]*)\))re");
    std::vector<std::string> faults;
    int libs = 0;
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), lib), end; it != end; ++it) {
        ++libs;
        const std::string target = (*it)[1], folder = (*it)[2];
        if (!folderOfTarget.count(target) || folderOfTarget[target] != folder) {
            faults.push_back(target + " (" + folder + ") has no row of its own in the table");
            continue;
        }
        std::istringstream links((*it)[3].str());
        std::string dep;
        while (links >> dep) {
            if (!folderOfTarget.count(dep)) continue; // a system library
            if (!allowed.at(folder).count(folderOfTarget[dep])) faults.push_back(target + " links " + dep);
        }
    }
    EXPECT_GE(libs, 10);
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << "link lines the module table forbids:" << all;
}

} // namespace
