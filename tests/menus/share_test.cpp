// Sharing the store listing: the desktop line, and the intent's calls through a recording bridge.
#include <variant>

#include "menu_fixture.h"
#include "menus/main_menu_script.h"
#include "menus/share.h"
#include "platform/android.h"

namespace {

// Records every call; objects are numbered in creation order, the host activity is 99.
class RecordingBridge : public hm::AndroidBridge {
  public:
    // One line of text per object creation or method call, in order, so that a test can compare
    // the whole conversation at once.
    std::vector<std::string> calls;

    hm::JavaObject NewObject(std::string_view className) override {
        calls.push_back("new " + std::string(className));
        // Counts up before use, so the first object gets handle 1 and 0 is never given out.
        return {++objects};
    }
    // Answers with the name of the constant itself, which makes the recorded arguments readable.
    // The lookup is not added to calls.
    std::string GetStaticString(std::string_view className, std::string_view field) override {
        return std::string(className) + "." + std::string(field);
    }
    void Call(hm::JavaObject target, std::string_view method,
              const std::vector<hm::JavaArgument>& args) override {
        // Builds lines such as 1.setType("text/plain"): the target's handle, the method, then the
        // arguments.
        std::string line = std::to_string(target.handle) + "." + std::string(method) + "(";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i) line += ", ";
            // Text is written in quotes and objects as # with their handle, so a string "1" and
            // object 1 cannot be confused. An argument of any third kind would make std::get
            // throw.
            if (auto* s = std::get_if<std::string>(&args[i]))
                line += "\"" + *s + "\"";
            else
                line += "#" + std::to_string(std::get<hm::JavaObject>(args[i]).handle);
        }
        calls.push_back(line + ")");
    }
    // A fixed number well above the few handles given out here, so the activity stands out in the
    // recorded lines.
    hm::JavaObject HostActivity() override { return {99}; }

  private:
    int objects = 0;
};

class Share : public MenuTest {
  protected:
    // The installed bridge is a local of the test body, and the runtime holds only a pointer to
    // it. It has to be taken out so that no later test calls into a destroyed object, and so that
    // the test without a bridge really has none.
    ~Share() override { hm::AndroidBridge::Install(nullptr); }
};

TEST_F(Share, OnTheDesktopOnlyTheLineIsWrittenAndTheClickStillSounds) {
    RecordingBridge bridge;
    // Installed although the desktop must not use it: only with a bridge in place does an empty
    // list show that the platform check held the calls back.
    hm::AndroidBridge::Install(&bridge);
    Load(1);
    hm::CallOperation(MainMenuScript::Instance(), "ShareButton");
    EXPECT_TRUE(Logged("Share button works in Android"));
    EXPECT_TRUE(bridge.calls.empty());
    EXPECT_TRUE(Played("ButtonClick"));
}

TEST_F(Share, OnAndroidTheSendIntentCarriesTheTitleAndTheStoreAddress) {
    RecordingBridge bridge;
    hm::AndroidBridge::Install(&bridge);
    rt_.device().platform = hm::PlatformKind::Android;
    rt_.device().packageId = "com.example.tanker";
    // Called directly, without a menu scene, so the recorded calls come from the sharing alone.
    ShareStoreListing();
    const std::string address =
        std::string(HAULMARK_STORE_HOST) + "/store/apps/details?id=com.example.tanker";
    // The order matters: the intent, object 1, is filled completely before the host activity, 99,
    // is asked to start it.
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{
                                "new android.content.Intent",
                                "1.setAction(\"android.content.Intent.ACTION_SEND\")",
                                "1.setType(\"text/plain\")",
                                "1.putExtra(\"android.content.Intent.EXTRA_SUBJECT\", \"Haulmark\")",
                                "1.putExtra(\"android.content.Intent.EXTRA_TEXT\", \"" + address + "\")",
                                "99.startActivity(#1)",
                            }));
    EXPECT_FALSE(Logged("Share button works in Android"));
}

TEST_F(Share, OnAndroidWithoutABridgeNothingIsSentAndTheGapIsLogged) {
    rt_.device().platform = hm::PlatformKind::Android;
    ShareStoreListing();
    // The second argument asks for an error line, so an ordinary message with this text would not
    // be enough.
    EXPECT_TRUE(Logged("no Android bridge", true));
}

}  // namespace
