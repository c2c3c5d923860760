/*
 * Ties a click on the object's button to SupportMail, which does the work.
 */
#include "engagement/support_button.h"

#include "engagement/support_mail.h"
#include "engine/ui/selectable.h"

void supportButtonScipt::onStart() {
    if (auto* b = getComponent<eng::ui::Button>())
        b->onClick.add(
            [self = eng::Ref<supportButtonScipt>(this)] {
                // A click that arrives after this component is gone finds no target and does
                // nothing.
                if (supportButtonScipt* s = self.get()) s->OnClick();
            },
            eng::Ref<supportButtonScipt>(this));
}

std::string supportButtonScipt::EscapeForMail(std::string_view text) { return SupportMail::Escape(text); }

void supportButtonScipt::OnClick() { SupportMail::Open(); }
