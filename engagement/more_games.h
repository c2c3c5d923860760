#pragma once
// The more-games links: four handlers that each open the store page of one of our other apps
// (two more slots open nothing), and a button that opens the developer's page on the store.
// Package ids and the developer account are configuration; links go through the URL opener,
// and without a store host nothing opens.
#include <array>
#include <string>
#include <string_view>

#include "framework/buttons.h"
#include "framework/cutils_platform.h"

class MoreGamesController : public eng::Component {
    ENG_COMPONENT(MoreGamesController, "MoreGamesController")
public:
    std::array<std::string, 4> packageIds{"com.menagerie.hexa", "com.menagerie.words", "com.menagerie.pictures",
                                          "com.menagerie.emoji"};

    void Open_1_title() { CUtils::OpenStore(packageIds[0]); }
    void Open_2_title() { CUtils::OpenStore(packageIds[1]); }
    void Open_3_title() { CUtils::OpenStore(packageIds[2]); }
    void Open_4_title() { CUtils::OpenStore(packageIds[3]); }
    void Open_5_title() {}
    void Open_6_title() {}
};

class ButtonMoreGames : public MyButton {
    ENG_COMPONENT(ButtonMoreGames, "ButtonMoreGames")
public:
    std::string developerId = "Menagerie Games";

    // "https://" + store host + "/store/apps/dev?id=" + encoded id; empty without a store host.
    static std::string DeveloperPageUrl(std::string_view id);
    void OnButtonClick() override;
};
