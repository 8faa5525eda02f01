#pragma once
// Icons are characters of the icon font the front end draws beside the text face, so a button's
// icon is its caption: the genre's players read a bulb, a triangle or a horn faster than a word.
namespace icon {

inline constexpr const char* kHeadlights = "\uf0eb";  // a light bulb
inline constexpr const char* kHazard = "\uf071";      // a warning triangle
inline constexpr const char* kLeft = "\uf053";        // chevrons: the garage's previous and next
inline constexpr const char* kRight = "\uf054";
inline constexpr const char* kBlinkLeft = "\uf0d9";  // the dashboard's blinker triangles
inline constexpr const char* kBlinkRight = "\uf0da";
inline constexpr const char* kSteerLeft = "\uf060";  // arrows for the steering buttons
inline constexpr const char* kSteerRight = "\uf061";
inline constexpr const char* kHorn = "\uf0a1";  // a bullhorn
inline constexpr const char* kPause = "\uf04c";
inline constexpr const char* kCash = "\uf0d6";  // a banknote
inline constexpr const char* kCamera = "\uf03d";
inline constexpr const char* kEngine = "\uf011";  // the power symbol
inline constexpr const char* kStop = "\uf04d";
inline constexpr const char* kLock = "\uf023";
inline constexpr const char* kSound = "\uf028";
inline constexpr const char* kMusic = "\uf001";
inline constexpr const char* kCheck = "\uf00c";
inline constexpr const char* kGift = "\uf06b";
inline constexpr const char* kPlay = "\uf04b";
inline constexpr const char* kTruck = "\uf0d1";
inline constexpr const char* kGas = "\uf062";    // up for the throttle pedal
inline constexpr const char* kBrake = "\uf063";  // down for the brake pedal
inline constexpr const char* kClock = "\uf017";
inline constexpr const char* kSkull = "\uf1e2";   // a bomb: the tanker destroyed
inline constexpr const char* kWalker = "\uf183";  // a person

}  // namespace icon
