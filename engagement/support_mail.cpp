/*
 * Keeps one mail source per engine, an owner with a callback, and builds a mail link from it on
 * demand. Open asks Current for fresh settings, has Link escape and join them, and passes the
 * result to the URL opener.
 */
#include "engagement/support_mail.h"

#include "engine/platform/url_opener.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/per_engine.h"

namespace SupportMail {

namespace {
struct Source {
    eng::Ref<eng::Component> owner;
    std::function<Settings()> read;
};
PerEngine<Source> gSource;
} // namespace

void RegisterSource(eng::Component* owner, std::function<Settings()> source) {
    gSource.get() = Source{eng::Ref<eng::Component>(owner), std::move(source)};
}

void UnregisterSource(const eng::Component* owner) {
    Source& s = gSource.get();
    // A late call from an earlier owner must not wipe the source of a newer one.
    if (s.owner.get() == owner) s = Source{};
}

std::optional<Settings> Current() {
    Source& s = gSource.get();
    // The owner is checked before the callback runs, since the callback may depend on it.
    if (!s.owner.get() || !s.read) return std::nullopt;
    return s.read();
}

std::string Escape(std::string_view text) {
    std::string encoded = eng::text::formEncode(text);
    std::string out;
    out.reserve(encoded.size());
    for (char c : encoded) {
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

std::string Link(const Settings& mail) {
    return "mailto:" + mail.toEmail + "?subject=" + Escape(mail.subject) + "&body=" + Escape(mail.text);
}

bool Open() {
    std::optional<Settings> mail = Current();
    if (!mail) return false;
    eng::log::info("mail" + mail->toEmail);
    eng::log::info("sub" + mail->subject);
    eng::log::info("text" + mail->text);
    eng::platform::UrlOpener::openUrl(Link(*mail));
    eng::log::info("11111111111111111111111111111");
    return true;
}

} // namespace SupportMail
