#pragma once
// The support-mail button: its click opens a mail to the live rating prompt's `toEmail` with
// its `subject` and `text`, through the URL opener. Subject and body are percent-encoded from
// UTF-8 (a space becomes %20, a plus sign %2B). With no live prompt (rated on this version, or
// "never") the button does nothing.
#include <string>
#include <string_view>

#include "engine/core/node.h"

class supportButtonScipt : public eng::Component {
    ENG_COMPONENT(supportButtonScipt, "supportButtonScipt")
public:
    // Listens to the button on its own object.
    void onStart() override;
    void OnClick();

    // Form encoding with its "+" for a space turned into "%20".
    static std::string EscapeForMail(std::string_view text);
};
