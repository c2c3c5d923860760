#include "engagement/support_button.h"

#include "engagement/rate_box.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"
#include "engine/util/text.h"

void supportButtonScipt::onStart() {
    if (auto* b = getComponent<eng::ui::Button>())
        b->onClick.add(
            [self = eng::Ref<supportButtonScipt>(this)] {
                if (supportButtonScipt* s = self.get()) s->OnClick();
            },
            eng::Ref<supportButtonScipt>(this));
}

std::string supportButtonScipt::EscapeForMail(std::string_view text) {
    const std::string form = eng::text::formEncode(text);
    std::string out;
    out.reserve(form.size());
    for (char c : form) {
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

void supportButtonScipt::OnClick() {
    RateBox* box = RateBox::Live();
    if (!box) return;
    eng::log::info("mail" + box->toEmail);
    eng::log::info("sub" + box->subject);
    eng::log::info("text" + box->text);
    eng::platform::UrlOpener::openUrl("mailto:" + box->toEmail + "?subject=" + EscapeForMail(box->subject) +
                                      "&body=" + EscapeForMail(box->text));
    eng::log::info("11111111111111111111111111111");
}
