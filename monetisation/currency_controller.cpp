/*
 * Stores one integer balance in the secure preferences and raises an event when a credit or debit
 * changes it. Both write the new value before raising the event, so a listener that reads the
 * balance back, as the text component does, gets the new number. SetBalance raises no event, so a
 * text already on display is not redrawn by it.
 */
#include "monetisation/currency_controller.h"

#include <string>

#include "engine/storage/prefs.h"
#include "framework/cutils_prefs.h"
#include "framework/extensions.h"
#include "framework/persistent.h"

namespace CurrencyController {

namespace {
const bool kResetRegistered = (eng::onReset([] { onBalanceChanged().removeAll(); }), true);
} // namespace

eng::Event<>& onBalanceChanged() {
    static eng::Event<> event;
    return event;
}

int32_t GetBalance() { return eng::SecurePrefs::getInt(CURRENCY, DEFAULT_CURRENCY); }

void SetBalance(int32_t value) {
    eng::SecurePrefs::setInt(CURRENCY, value);
    eng::Prefs::save();
}

void CreditBalance(int32_t value) {
    eng::SecurePrefs::setInt(CURRENCY, CUtils::SaturatingAdd(GetBalance(), value));
    onBalanceChanged().invoke();
    CurrencyBalanceIncreased().invoke(value);
}

bool DebitBalance(int32_t value) {
    // Computed in 64 bits so the subtraction cannot overflow. With 1000 stored, a debit of 1200
    // gives -200 and is refused before anything is written.
    const int64_t left = int64_t(GetBalance()) - int64_t(value);
    if (left < 0) return false;
    eng::SecurePrefs::setInt(CURRENCY, int32_t(left));
    onBalanceChanged().invoke();
    return true;
}

} // namespace CurrencyController

void CurrencyBallance::onStart() {
    Show();
    eng::Ref<CurrencyBallance> self(this);
    token_ = CurrencyController::onBalanceChanged().add(
        [self] {
            if (CurrencyBallance* c = self.get()) c->Show();
        },
        self);
}

void CurrencyBallance::onDestroy() {
    if (token_) CurrencyController::onBalanceChanged().remove(token_);
    token_ = 0;
}

void CurrencyBallance::Show() { CExtension::SetText(&node(), std::to_string(CurrencyController::GetBalance())); }
