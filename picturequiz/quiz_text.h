#pragma once
// Labels that show the picture quiz's own texts from its data store:
//   PictureQuiz::LocalizedText - an interface text of the store's language file by its key,
//                                upper-cased (the system's simple case map) when asked;
//                                "???" for a key the file lacks;
//   HintText                   - the quiz's coin balance on the object tagged "coinText".
// Both set their label once, when they start; without a store (or a label) they log and leave
// the label as it is.
#include "engine/core/node.h"
#include "picturequiz/task_records.h"

namespace PictureQuiz {

// Not the framework's LocalizedText, which shows the interface terms of the app's language.
class LocalizedText : public eng::Component {
    ENG_COMPONENT(LocalizedText, "PictureQuiz.LocalizedText")
public:
    ElementType key = ElementType::play_button;
    bool isToUpperNeeded = false;

    void onStart() override;
};

} // namespace PictureQuiz

class HintText : public eng::Component {
    ENG_COMPONENT(HintText, "HintText")
public:
    static constexpr const char* kCoinTextTag = "coinText";
    void onStart() override;
};
