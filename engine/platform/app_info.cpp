/*
 * Keeps the build's facts in one record created on first use, which the static getters and setters
 * share. Getters return references into that record, so a reference kept by a caller shows later
 * changes made by a setter or by reset.
 */
#include "engine/platform/app_info.h"

#include "engine/core/time.h"

namespace eng::platform {
namespace {
struct Info {
    // The build's own number, so the start menu, --version and the stored versions agree.
    std::string version = App::version();
    std::string packageId = "com.menagerie.game";
    std::string developerPageId = "menagerie";
    std::string platformName = "linux";
};
Info& info() {
    static Info i;
    return i;
}
} // namespace

const std::string& AppInfo::version() { return info().version; }
const std::string& AppInfo::packageId() { return info().packageId; }
const std::string& AppInfo::developerPageId() { return info().developerPageId; }
const std::string& AppInfo::platformName() { return info().platformName; }
void AppInfo::setVersion(std::string v) { info().version = std::move(v); }
void AppInfo::setPackageId(std::string id) { info().packageId = std::move(id); }
void AppInfo::setDeveloperPageId(std::string id) { info().developerPageId = std::move(id); }
void AppInfo::setPlatformName(std::string name) { info().platformName = std::move(name); }
// A fresh Info asks App::version() again, so every override is dropped together.
void AppInfo::reset() { info() = Info{}; }

} // namespace eng::platform
