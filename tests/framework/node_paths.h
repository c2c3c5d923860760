#pragma once
// Scene lookups and taps for scene tests: a node by name (active ones) or by a path from a root
// ("Root/Child/Grandchild", inactive ones too), its shown text, every text the screen shows, and
// a tap that must reach it as a finger would (shown, not covered).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/node.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"

namespace NodePaths {

inline eng::Node* Find(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return eng::findByName(path);
    eng::Node* root = eng::findByName(path.substr(0, slash));
    return root ? root->find(path.substr(slash + 1)) : nullptr;
}

inline bool Active(const std::string& path) {
    eng::Node* n = Find(path);
    return n && n->activeInHierarchy();
}

// The node's text, or "<none>".
inline std::string Text(const std::string& path) {
    eng::Node* n = Find(path);
    auto* t = n ? n->getComponent<eng::ui::Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// Every non-empty text on an active node, by node.
inline std::map<const eng::Node*, std::string> ShownTexts() {
    std::map<const eng::Node*, std::string> out;
    eng::forEachLiveNode([&](eng::Node& n) {
        if (!n.activeInHierarchy()) return;
        auto* t = n.getComponent<eng::ui::Text>();
        if (t && t->enabled() && !t->text().empty()) out[&n] = t->text();
    });
    return out;
}

// Taps the node's centre, then runs `frames` frames.
inline void Tap(eng::test::Runner& runner, const std::string& path, int frames = 3) {
    eng::Node* n = Find(path);
    ASSERT_NE(n, nullptr) << path;
    ASSERT_TRUE(n->activeInHierarchy()) << path;
    ASSERT_FALSE(eng::ui::hitTestNode(*n).covered) << path << " is covered";
    ASSERT_TRUE(eng::ui::tapNode(*n)) << path;
    runner.runFrames(frames);
}

} // namespace NodePaths
