#pragma once
// The reset-progress dialog (dialog type DeletePreffs): a question, and on its confirmation the
// reset itself, after which the dialog shows that it is done.
//
// What the reset keeps and forgets:
//   - every preference of every part of the game, plain and encrypted, goes, and the word
//     game's save file with them; "Rated", "numberLanguae" and the interface language are
//     written back (the language without raising a change, as it stays the same);
//   - the picture quiz's "saves.json" and the per-install key file stay;
//   - while the word game's scene runs, its progress in memory is reset too (ProgressReset),
//     with a balance of 1000, so the next save cannot bring back what was reset;
//   - the first-launch flag is gone, so the terms dialog shows again at the next start.
//
// After the reset the dialog shows its success view: both buttons are gone, and only the
// back key closes it.
#include "engine/core/node.h"
#include "framework/dialog.h"

class DeletePreffsDialog : public Dialog {
    ENG_COMPONENT(DeletePreffsDialog, "DeletePreffsDialog")
public:
    static constexpr const char* kRatedKey = "Rated";
    static constexpr const char* kLanguageNumberKey = "numberLanguae";

    eng::Ref<eng::Node> text_1, text_2, youSureTitle;
    eng::Ref<eng::Node> okButton, closeButton;

    void DeletePreffs();

    // The template: title, two lines of warning, and "Yes" (the reset) and "No" (closes).
    static eng::Template Template();
};
