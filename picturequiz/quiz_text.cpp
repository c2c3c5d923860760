/*
 * Fills text labels once at start from the picture quiz's data store: a keyed text on the
 * component's own node, and the coin balance on a node found by its tag.
 */
#include "picturequiz/quiz_text.h"

#include <string>

#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "picturequiz/data_manager.h"

namespace PictureQuiz {

void LocalizedText::onStart() {
    auto* label = getComponent<eng::ui::Text>();
    DataManager* store = DataManager::Instance.get();
    if (!label || !store) {
        eng::log::warning("[LocalizedText] '" + node().name() + "' needs a text label and the data store");
        return;
    }
    std::string value = store->GetLocalizedValue(key);
    label->setText(isToUpperNeeded ? eng::text::toUpper(value) : value);
}

} // namespace PictureQuiz

void HintText::onStart() {
    // The label is looked up by tag, so this component can sit on another node. A missing holder
    // gives a null label and ends in the warning below.
    eng::Node* holder = eng::findWithTag(kCoinTextTag);
    auto* label = holder ? holder->getComponent<eng::ui::Text>() : nullptr;
    DataManager* store = DataManager::Instance.get();
    if (!label || !store) {
        eng::log::warning("[HintText] needs a text label tagged coinText and the data store");
        return;
    }
    label->setText(std::to_string(store->GetCoinsCount()));
}
