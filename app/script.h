#pragma once
// The scripted driver: one command per line drives the running game and checks it.
// A failed expectation or an unknown command reports "script line N: ..." and ends the run.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/host.h"

namespace app {

struct ScriptContext {
    eng::Host& host;
    std::ostream& out;
    bool quit = false;
};

// A command gets its arguments (the words after its name) and the rest of the line as typed.
struct CommandArgs {
    std::vector<std::string> words;
    std::string rest; // everything after the command name(s), trimmed
};

// Returns an empty string on success, else what went wrong (what was found instead).
using Command = std::function<std::string(ScriptContext&, const CommandArgs&)>;

class ScriptDriver {
public:
    ScriptDriver();
    // Registers a command under one or two leading words ("frames", "expect scene").
    void add(std::string name, Command cmd);
    // Runs the whole script; returns the process exit status.
    int run(std::istream& in, ScriptContext& ctx, std::ostream& err);

private:
    std::map<std::string, Command> commands_;
};

// Prints the active scene tree, one line per node active in the hierarchy.
void dumpTree(std::ostream& out);

// The screen commands (tap, press, drag, hold back, shot, expect visible/text).
void registerUiCommands(ScriptDriver& d);
// Hosts, scripted HTTP replies and ad outcomes (set host, http reply/fail, ad show, expect ad).
void registerNetCommands(ScriptDriver& d);
// " [x,y wxh]" for a visible UI node, in script coordinates (empty otherwise).
std::string screenRectText(const eng::Node& n);
// " {shape layer N [trigger] world [x,y wxh] screen [x,y wxh]}" per collider of the node (world
// units from the bottom left; screen in script coordinates), so scripts can aim at sprites.
std::string colliderText(const eng::Node& n);
// Where a tap on a node without a UI rect aims: the screen centre (engine pixels) of its first
// collider in the physics world.
std::optional<eng::Vector2> colliderScreenCentre(const eng::Node& n);

} // namespace app
