/*
 * Runs a text script against a live host. The ScriptDriver constructor fills a map from command
 * names to callables; run then reads one line at a time, looks up its command, calls it with the
 * remaining words and stops at the first non-empty result. Commands reach the game through the
 * host in ScriptContext and through program-wide state such as Prefs, Input, GameState and the
 * log, so what one line changes is seen by the lines after it.
 */
#include "app/script.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "engine/util/text.h"
#include "shell/game_state.h"

namespace app {

namespace {

// Splits on runs of whitespace and knows no quoting, so a quoted phrase becomes several words.
// Commands whose argument may hold spaces read CommandArgs::rest instead.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The text after the first n words of a line, trimmed.
std::string restAfter(const std::string& line, size_t n) {
    // Each pass skips the blanks and then one word, leaving pos just behind it. For "set pref name
    // Ann Lee" and n = 2, pos goes to 3, then 8, and the result is "name Ann Lee". Spacing inside
    // the result stays as typed.
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = line.find_first_of(" \t", pos);
        // The line ends with this word, so nothing follows it and the result is empty.
        if (pos == std::string::npos) return {};
    }
    return eng::text::trim(line.substr(pos));
}

// Returns the usage text when there are fewer than n words, else an empty string. Extra words are
// accepted.
std::string needArgs(const CommandArgs& a, size_t n, const char* usage) {
    if (a.words.size() < n) return std::string("usage: ") + usage;
    return {};
}

std::string describeScene(const eng::SceneInfo& s) { return std::to_string(s.buildIndex) + " \"" + s.name + "\""; }

void registerCore(ScriptDriver& d) {
    d.add("frames", [](ScriptContext& c, const CommandArgs& a) -> std::string {
        // A missing count becomes nullopt, so it ends in the same usage message as a malformed
        // one. Zero is accepted and negative counts are refused.
        auto n = a.words.empty() ? std::nullopt : eng::parseInt(a.words[0]);
        if (!n || *n < 0) return "usage: frames N";
        c.host.runFrames(*n);
        return {};
    });
    d.add("wait", [](ScriptContext& c, const CommandArgs& a) -> std::string {
        auto s = a.words.empty() ? std::nullopt : eng::parseDouble(a.words[0]);
        if (!s || *s < 0) return "usage: wait SECONDS";
        c.host.runSeconds(*s);
        return {};
    });
    d.add("key", [](ScriptContext& c, const CommandArgs& a) -> std::string {
        if (a.words.size() != 1 || a.words[0] != "back") return "usage: key back";
        eng::Input::injectKeyPress(eng::Key::Back);
        c.host.runFrames(2); // the press, then the release
        return {};
    });
    d.add("pause", [](ScriptContext& c, const CommandArgs&) -> std::string {
        c.host.pause();
        c.host.step();
        return {};
    });
    d.add("resume", [](ScriptContext& c, const CommandArgs&) -> std::string {
        c.host.resume();
        c.host.step();
        return {};
    });
    d.add("quit", [](ScriptContext& c, const CommandArgs&) -> std::string {
        c.host.quit();
        // Setting the flag ends the loop in run after this line, and the script still counts as
        // passed.
        c.quit = true;
        return {};
    });
    d.add("set pref", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (auto e = needArgs(a, 2, "set pref KEY VALUE"); !e.empty()) return e;
        std::string value = restAfter(a.rest, 1);
        // A value that parses as an integer and holds no blank is stored as an int, anything else
        // as a string. "set pref coins 50" stores the int 50; "set pref note 50 left" stores the
        // string "50 left".
        if (auto n = eng::parseInt(value); n && value.find_first_of(" \t") == std::string::npos)
            eng::Prefs::setInt(a.words[0], *n);
        else
            eng::Prefs::setString(a.words[0], value);
        return {};
    });
    // What a menu writes before it opens a level, for roads the menus do not offer.
    d.add("set level", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (auto e = needArgs(a, 2, "set level WORLD LEVEL"); !e.empty()) return e;
        auto world = eng::parseInt(a.words[0]);
        auto level = eng::parseInt(a.words[1]);
        // Both numbers are checked before either is written, so a bad line leaves the earlier
        // choice untouched. The command opens no scene itself.
        if (!world || !level) return "usage: set level WORLD LEVEL (two integers)";
        GameState::chosenWorld = *world;
        GameState::chosenLevel = *level;
        return {};
    });
    d.add("expect scene", [](ScriptContext& c, const CommandArgs& a) -> std::string {
        if (auto e = needArgs(a, 1, "expect scene N|NAME"); !e.empty()) return e;
        eng::SceneInfo s = c.host.activeScene();
        bool ok = false;
        // An argument that parses as an integer is compared with the build index only, never with
        // the name. Using rest lets a scene name contain spaces.
        if (auto n = eng::parseInt(a.rest))
            ok = s.buildIndex == *n;
        else
            ok = s.name == a.rest;
        return ok ? std::string() : "expected scene " + a.rest + ", found " + describeScene(s);
    });
    d.add("expect pref", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (auto e = needArgs(a, 2, "expect pref KEY VALUE|none"); !e.empty()) return e;
        const std::string& key = a.words[0];
        std::string want = restAfter(a.rest, 1);
        std::optional<std::string> value = eng::Prefs::plainValueText(key);
        // The word none is reserved for "this key must not exist", so a pref whose stored text is
        // "none" cannot be checked for that value.
        if (want == "none") return value ? "expected no pref " + key + ", found " + *value : std::string();
        if (!value) return "expected pref " + key + " = " + want + ", found none";
        const std::string& found = *value;
        if (found == want) return {};
        // When the texts differ, both sides are compared as numbers, so 2 matches a stored 2.0.
        // The comparison is exact, with no tolerance.
        if (auto w = eng::parseDouble(want), f = eng::parseDouble(found); w && f && *w == *f) return {};
        return "expected pref " + key + " = " + want + ", found " + found;
    });
    d.add("expect log", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (a.rest.empty()) return "usage: expect log TEXT";
        // This relies on log capture, which main starts before creating the host when a script is
        // given.
        if (eng::log::capturedContains(a.rest)) return {};
        const auto& all = eng::log::captured();
        std::string last = all.empty() ? "(no log lines)" : "last line \"" + all.back().text + "\"";
        return "expected a log line containing \"" + a.rest + "\", found none; " + last;
    });
    d.add("dump", [](ScriptContext& c, const CommandArgs&) -> std::string {
        dumpTree(c.out);
        return {};
    });
}

} // namespace

// Walks depth first, each parent before its children. A line holds the depth, the node name, the
// component type names, the quoted texts, then the screen rect and colliders. Without a current
// engine it prints nothing.
void dumpTree(std::ostream& out) {
    eng::Engine* e = eng::Engine::current();
    if (!e) return;
    std::function<void(eng::Node*, int)> walk = [&](eng::Node* n, int depth) {
        // Returning here skips the whole subtree, not just this node.
        if (!n->activeInHierarchy()) return;
        out << depth << ' ' << n->name();
        // Texts are gathered apart so that they follow all the type names on the line.
        std::string texts;
        for (eng::Component* c : n->components()) {
            out << ' ' << c->typeName();
            std::string t = c->shownText();
            if (!t.empty()) texts += " \"" + t + "\"";
        }
        out << texts << screenRectText(*n) << colliderText(*n) << '\n';
        for (eng::Node* ch : n->children()) walk(ch, depth + 1);
    };
    if (auto* s = e->activeSceneData())
        for (eng::Node* r : s->roots) walk(r, 0);
    // Persistent roots are listed after the scene's own, also at depth 0, and are printed even
    // when there is no active scene data.
    for (eng::Node* r : e->persistentRoots()) walk(r, 0);
}

ScriptDriver::ScriptDriver() {
    registerCore(*this);
    registerUiCommands(*this);
}

// Adding a name that is already registered replaces the earlier command.
void ScriptDriver::add(std::string name, Command cmd) { commands_[std::move(name)] = std::move(cmd); }

// Returns 0 when the input ends or the game quits, and 1 at the first unknown or failed command,
// leaving later lines unread.
int ScriptDriver::run(std::istream& in, ScriptContext& ctx, std::ostream& err) {
    std::string line;
    int number = 0;
    while (!ctx.quit && std::getline(in, line)) {
        // Blank and comment lines are counted too, so a reported number matches the line in the
        // script.
        ++number;
        // getline keeps the carriage return of a CRLF line ending, so it is dropped here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string trimmed = eng::text::trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        std::vector<std::string> w = words(trimmed);
        // Two-word commands ("expect scene") win over one-word ones.
        const Command* cmd = nullptr;
        size_t used = 0;
        if (w.size() >= 2) {
            auto it = commands_.find(w[0] + " " + w[1]);
            if (it != commands_.end()) {
                cmd = &it->second;
                used = 2;
            }
        }
        if (!cmd) {
            auto it = commands_.find(w[0]);
            if (it != commands_.end()) {
                cmd = &it->second;
                used = 1;
            }
        }
        if (!cmd) {
            err << "script line " << number << ": unknown command \"" << trimmed << "\"\n";
            return 1;
        }
        CommandArgs args;
        // The command's own words are removed: "expect scene 4" has used = 2, which leaves words =
        // {"4"} and rest = "4".
        args.words.assign(w.begin() + long(used), w.end());
        args.rest = restAfter(trimmed, used);
        std::string problem;
        try {
            problem = (*cmd)(ctx, args);
        } catch (const std::exception& e) {
            // A standard exception from a command becomes an ordinary failure with its line number
            // instead of leaving run.
            problem = std::string("command failed: ") + e.what();
        }
        if (!problem.empty()) {
            err << "script line " << number << ": " << problem << '\n';
            return 1;
        }
        // The game can also quit by itself while a command runs frames; the remaining lines are
        // then skipped.
        if (ctx.host.engine().hasQuit()) ctx.quit = true;
    }
    return 0;
}

} // namespace app
