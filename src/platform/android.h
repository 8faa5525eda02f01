#pragma once
// The bridge to the Java side of an Android host: create a Java object by class name, read a static
// string field of a class, call a method with string or object arguments, and reach the host
// activity. Off Android no bridge is installed; an Android build installs its own at start-up, and
// tests install a recording one.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hm {

// A Java object held by the bridge, by handle; 0 is no object.
struct JavaObject {
    int handle = 0;
    explicit operator bool() const { return handle != 0; }
    bool operator==(const JavaObject&) const = default;
};

using JavaArgument = std::variant<std::string, JavaObject>;

class AndroidBridge {
  public:
    virtual ~AndroidBridge() = default;
    // A new object of the named class, made with its constructor that takes no arguments.
    virtual JavaObject NewObject(std::string_view className) = 0;
    virtual std::string GetStaticString(std::string_view className, std::string_view field) = 0;
    virtual void Call(JavaObject target, std::string_view method, const std::vector<JavaArgument>& args) = 0;
    // The activity of the app's host class (its static field "currentActivity").
    virtual JavaObject HostActivity() = 0;

    // The installed bridge, or nullptr when there is none.
    static AndroidBridge* Current() { return Slot(); }
    static void Install(AndroidBridge* bridge) { Slot() = bridge; }

  private:
    static AndroidBridge*& Slot() {
        static AndroidBridge* installed = nullptr;
        return installed;
    }
};

}  // namespace hm
