/*
 * Builds the store address from the host and the app's identifier, then shares it by platform:
 * through the app's own link sharing off Android, or as a send intent assembled over the Java
 * bridge on Android.
 */
#include "menus/share.h"

#include "platform/android.h"
#include "platform/app.h"

namespace {
constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kGameTitle = "Haulmark";
}  // namespace

std::string StoreListingAddress() {
    return std::string(HAULMARK_STORE_HOST) + "/store/apps/details?id=" + hm::Application::identifier();
}

void ShareStoreListing() {
    if (hm::Application::platform() != hm::PlatformKind::Android) {
        // A true result ends the call here; the log line below is only reached when the link was
        // not shared.
        if (hm::Application::ShareLink(kGameTitle, StoreListingAddress())) return;
        hm::Debug::Log("Share button works in Android");
        return;
    }
    hm::AndroidBridge* bridge = hm::AndroidBridge::Current();
    if (!bridge) {
        hm::Debug::LogError("Share: no Android bridge is installed");
        return;
    }
    hm::JavaObject intent = bridge->NewObject(kIntentClass);
    // These Intent setters change the object in place, so their results can be dropped and the
    // same intent is started at the end.
    bridge->Call(intent, "setAction", {bridge->GetStaticString(kIntentClass, "ACTION_SEND")});
    bridge->Call(intent, "setType", {std::string("text/plain")});
    bridge->Call(intent, "putExtra",
                 {bridge->GetStaticString(kIntentClass, "EXTRA_SUBJECT"), std::string(kGameTitle)});
    bridge->Call(intent, "putExtra",
                 {bridge->GetStaticString(kIntentClass, "EXTRA_TEXT"), StoreListingAddress()});
    // Started directly, not wrapped in a chooser; nothing comes back to the game.
    bridge->Call(bridge->HostActivity(), "startActivity", {intent});
}
