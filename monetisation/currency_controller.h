#pragma once
// A small coin balance of its own, kept in the encrypting preferences ("coins", 1000 when
// absent), with a text that shows it. Nothing in the game credits or debits it today, and its
// text is not placed in any scene; it stays for the development tools and the app-wide hook
// that listens for credits.
//
// Order of a change: the new balance is stored, then onBalanceChanged, then (credits only) the
// amount to the app-wide CurrencyBalanceIncreased event.
#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/node.h"

namespace CurrencyController {

inline constexpr const char* CURRENCY = "coins";
inline constexpr int32_t DEFAULT_CURRENCY = 1000;

eng::Event<>& onBalanceChanged();

int32_t GetBalance();
// Stores the balance and writes the preferences to storage at once.
void SetBalance(int32_t value);
void CreditBalance(int32_t value);
// False, and nothing changed or raised, when the balance would go below 0.
bool DebitBalance(int32_t value);

} // namespace CurrencyController

// Shows CurrencyController's balance on its object's text while it lives.
class CurrencyBallance : public eng::Component {
    ENG_COMPONENT(CurrencyBallance, "CurrencyBallance")
public:
    void onStart() override;
    void onDestroy() override;

private:
    void Show();
    eng::EventToken token_ = 0;
};
