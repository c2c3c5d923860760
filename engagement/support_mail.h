#pragma once
// The support mail: a "mailto:" link with a subject and a body, opened with the URL opener
// (the device's mail app answers it). The recipient, subject and body are the rating prompt's
// settings; the prompt registers them while it lives, and without it (rated on this version,
// or the player opted out) the support buttons do nothing.
//
// Encoding: the subject and body are form-encoded UTF-8 with every "+" then written "%20", so a
// space travels as %20 and a plus sign of the text as %2B.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/node.h"

namespace SupportMail {

struct Settings {
    std::string toEmail;
    std::string subject;
    std::string text;
};

// The live rating prompt's mail settings (last registration wins; held weakly by `owner`).
void RegisterSource(eng::Component* owner, std::function<Settings()> source);
void UnregisterSource(const eng::Component* owner);
std::optional<Settings> Current();

std::string Escape(std::string_view text);
std::string Link(const Settings& mail);
// Logs and opens the link; false, with nothing opened, while no prompt is live.
bool Open();

} // namespace SupportMail
