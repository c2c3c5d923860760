/*
 * Fills the win popup from the current board host: a label is written only when the host supplies
 * its value and the label is live, otherwise it keeps the text it had. The congratulation is
 * picked separately and needs no host.
 */
#include "letterboard/win_popup.h"

#include <optional>
#include <string>

#include "engine/core/time.h"
#include "engine/platform/localisation.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/localized_text.h"
#include "letterboard/board_host.h"

void WinPopup::Initialize() {
    spawnPoints = {eng::Vector3{0.03f, -2.669f, 0}, eng::Vector3{2, -2.569f, 0}, eng::Vector3{-2, -2.569f, 0}};
    LetterBoardHost* host = LetterBoardHost::Current();
    if (auto text = host ? host->RightAnswer() : std::nullopt; text && answer.live())
        answer->setText(eng::text::toUpper(*text));
    if (auto coins = host ? host->CompleteLevelCoins() : std::nullopt; coins && cost.live())
        cost->setText("+" + std::to_string(*coins));
    WriteCongratsText();
}

void WinPopup::WriteCongratsText() {
    // The upper bound is exclusive: draws run from 1 to 10, so the highest key is
    // complete_level_10_title.
    const int n = eng::Random::range(1, 11);
    const std::string key = "complete_level_" + std::to_string(n) + "_title";
    eng::Node* node = congratsText.get();
    auto* t = node ? node->getComponentInChildren<eng::ui::Text>(true) : nullptr;
    if (!t) return;
    if (auto term = eng::platform::Localisation::get().term(key); term && !term->empty())
        LocalizedText::Show(t->node(), key, *term);
    else
        eng::log::warning("[WinPopup] no localised text for " + key);
}
