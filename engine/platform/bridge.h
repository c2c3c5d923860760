#pragma once
// Stand-in for the host platform's native activity calls. Every call is recorded; scripted
// answers come from the test set-up. Nothing is sent anywhere.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng::platform {

class NativeBridge {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    static NativeBridge& get();

    void callActivity(std::string_view method, std::vector<std::string> args = {});

    void showToast(std::string_view text);
    bool isAppInstalled(std::string_view packageId);
    // The native side's method name really is "pushNotificaiton"; keep the spelling.
    void pushNotification(int id);
    void pushNotification(std::string_view id);
    void share(std::string_view text);

    // The window backend shows toasts through this; exceptions from it are caught and logged.
    using ToastHook = std::function<void(const std::string&)>;
    void setToastHook(ToastHook hook);

    void setInstalledApps(std::set<std::string> packageIds);

    const std::vector<Call>& calls() const { return calls_; }
    void clearRecord() { calls_.clear(); }
    void reset(); // record, installed apps and hook

private:
    std::vector<Call> calls_;
    std::set<std::string, std::less<>> installed_;
    ToastHook toastHook_;
};

} // namespace eng::platform
