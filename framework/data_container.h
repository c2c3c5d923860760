#pragma once
// The scene's configuration record: the addresses of the legal pages that the information
// screens and the first-launch terms dialog open. The values are configuration, set on the
// scene object; the defaults below are what a scene gets when it sets nothing.
//
// The shell's terms dialog and information screens read it, so it sits in the framework.
#include <string>

#include "engine/core/node.h"

class DataContainer : public eng::Component {
    ENG_COMPONENT(DataContainer, "DataContainer")
public:
    static constexpr const char* kDefaultPrivacyURL = "https://menagerie.example/privacy";
    static constexpr const char* kDefaultTermsOfUseURL = "https://menagerie.example/terms";

    // The record created most recently. A Ref reads as none once its object is gone and in a
    // later engine, so nothing needs clearing between scenes or tests.
    static inline eng::Ref<DataContainer> instance;

    std::string PrivacyURL = kDefaultPrivacyURL;
    std::string TermsOfUseURL = kDefaultTermsOfUseURL;

    void onCreate() override { instance = this; }
};
