#pragma once
// The journal: a panel with two tabs, achievements and leaderboard, and on the achievements
// tab a badge with the number of earned rewards not yet collected ("NoGrabedAc").
//
// Rules:
//   - Each tab has a selected and an unselected look; a tab switch turns on the selected look
//     of one tab, the unselected look of the other and the content of the one selected.
//   - The badges follow the stored count only when RefreshNotGrabedAmount runs (the journal's
//     open button calls it); a count other than 0, negative ones included, is shown as it is.
//   - The content of the two tabs belongs to later features; until then each shows a short
//     note.
#include <string>

#include "engine/core/node.h"
#include "engine/ui/selectable.h"

class JournalUIController : public eng::Component {
    ENG_COMPONENT(JournalUIController, "JournalUIController")
public:
    static constexpr const char* kNotGrabbedKey = "NoGrabedAc";

    eng::Ref<eng::Node> ac_active_button, lb_active_button;
    eng::Ref<eng::Node> ac_nonActive_button, lb_nonActive_button;
    eng::Ref<eng::Node> leaderboard_ui, achievement_ui;
    eng::Ref<eng::Node> addition_active, addition_active_text;
    eng::Ref<eng::Node> addition__not_active, addition_not_active_text;

    // The journal that started most recently.
    static inline eng::Ref<JournalUIController> instance;

    void Show_Achievements();
    void Show_Leaderboard();
    void RefreshNotGrabedAmount();
    void ShowDialog() {}

    void onStart() override { instance = this; }
};

namespace Journal {

struct Built {
    eng::Node* panel = nullptr; // full-screen, hidden until opened
    JournalUIController* controller = nullptr;
};

// The journal panel under `canvas`: hidden, on the achievements tab, closed by its close button
// and by the back key.
Built Build(eng::Node* canvas);
// Makes `button` open the journal and refresh its badges.
void BindOpenButton(eng::ui::Button* button, const Built& journal);

} // namespace Journal
