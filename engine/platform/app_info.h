#pragma once
// Facts about the running build, set from configuration at start-up.
#include <string>

namespace eng::platform {

class AppInfo {
public:
    static const std::string& version();         // the build's version, App::version()
    static const std::string& packageId();       // "com.menagerie.game"
    static const std::string& developerPageId(); // "menagerie"
    static const std::string& platformName();    // "linux"

    static void setVersion(std::string v);
    static void setPackageId(std::string id);
    static void setDeveloperPageId(std::string id);
    static void setPlatformName(std::string name);

    static void reset(); // back to the defaults
};

} // namespace eng::platform
