#pragma once
// What the progress reset does to the word game while its scene runs: every level record goes
// back to a level never played (records stay in place, as the running level points at one),
// the game points and the interstitial countdown go to 0, the balance to the reset amount, and
// the menus and the coin counter are refreshed. The component registers itself while it lives
// and acts on the scene's GameController; without one the reset leaves memory alone.
#include "engine/core/node.h"
#include "framework/progress_reset.h"

class WordGameProgressReset : public eng::Component, public ProgressResetTarget {
    ENG_COMPONENT(WordGameProgressReset, "WordGame.ProgressReset")
public:
    void onCreate() override { ProgressReset::Register(this, this); }
    void onDestroy() override { ProgressReset::Unregister(this); }

    std::string SaveFilePath() const override;
    void ResetProgress(int32_t coins) override;
};
