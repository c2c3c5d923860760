/*
 * Builds the picture quiz's data store on first demand, with its prices and language list in place
 * before it goes live. The list comes from a shipped JSON file and passes a file-name check on the
 * way into the store. Callers get either the store that is already alive or the one made here.
 */
#include "picturequiz/data_manager_node.h"

#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "engine/util/json.h"
#include "engine/util/log.h"

namespace DataManagerNode {

std::vector<std::string> ShippedLanguages() {
    std::vector<std::string> names;
    if (std::optional<std::string> text = eng::Resources::readStreaming("languages.json")) {
        std::optional<eng::json::Json> list = eng::json::parse(*text);
        if (list && list->is_array()) {
            for (const eng::json::Json& n : *list) {
                if (!n.is_string()) continue;
                const std::string name = n.get<std::string>();
                // Each name later becomes part of a file path, so it is tested in that form. The
                // parent "x" is a dummy: only whether a path comes back matters.
                if (!eng::files::safeChild("x", name + ".json")) {
                    eng::log::warning("[DataManager] \"" + name + "\" cannot name a language file; dropped");
                    continue;
                }
                names.push_back(name);
            }
        } else {
            eng::log::warning("[DataManager] languages.json is not a list of names");
        }
    }
    // Keeps the list from being empty, because the store falls back on Languages[0].
    if (names.empty()) names.push_back("English");
    return names;
}

void ConfigureShipped(DataManager& store) {
    store.Languages = ShippedLanguages();
    store.startCoins = 100;
    store.defaultWinCoins = 50;
    store.solveTaskCost = 150;
    store.pixelateCost = 20;
    store.erasureCost = 30;
    store.plankCost = 10;
}

DataManager* Ensure() {
    // A store already marked for destruction may still be reachable, but it counts as gone here.
    if (DataManager* living = DataManager::Instance.get(); living && !living->isDestroyRequested()) return living;
    eng::Node* node = eng::Node::create(kNodeName);
    // Configured before it comes alive: the store reads its configuration when it is created.
    node->setActive(false);
    auto* store = node->addComponent<DataManager>();
    ConfigureShipped(*store);
    node->setActive(true);
    return store;
}

} // namespace DataManagerNode
