#pragma once
// The desktop game: a window showing the running game, played with keyboard, mouse, touch or a
// pad, with sound. The app calls RunDesktop on a launched runtime when a display is there.
#include <functional>
#include <memory>
#include <string>

#include "frontend/ui_space.h"

namespace hm::runtime {
class Runtime;
}

namespace hm::frontend {

struct SceneFrame;

struct DesktopOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool mute = false;
    bool hidden = false;         // no visible window (screenshots under a virtual display)
    int frames = 0;              // > 0: stop after this many frames
    std::string screenshotPath;  // non-empty: write the last frame there as PNG (frames defaults to 120)
    std::string inputScript;     // non-empty: play this input script (see input_script.h)
    bool followScript = false;   // the input script is written as it plays; wait for each step
    SafeInsets safeInsets;       // drawable pixels the layout keeps content clear of (a phone's notch)
    float density = 0;           // drawable pixels per density-independent pixel; 0: the display's
    // Called with each frame's number and what was drawn, before the picture is shown (for tests).
    std::function<void(int frame, const SceneFrame& drawn)> afterFrame;
    // Called while a followed script waits for its next step, with the last frame played.
    std::function<void(int frame)> whileWaiting;
};

// Runs when RunDesktop cannot open its window; the app may then run headless instead.
inline constexpr int kDesktopUnavailable = 3;

// True when a window can be opened here (see window.h).
bool DesktopAvailable();

// Reads the front end's flags: --screenshot FILE, --frames N, --size WIDTHxHEIGHT, --fullscreen,
// --no-vsync, --mute, --hidden, --input-script FILE, --follow, --safe-area LEFT,TOP,RIGHT,BOTTOM (pixels),
// --density D (pixels per density-independent pixel, 0.5 to 8). Returns how many of the arguments from
// argv[i] on it used (0 when argv[i] is not one of its flags), or -1 with *error naming the flag and the bad
// value.
int ParseDesktopFlag(DesktopOptions& options, int argc, char** argv, int i, std::string* error);

// Shows the game until the player closes the window (or the frames run out), then quits the app as
// a player closing it would (runtime.QuitApp). An input script runs to its last step; a followed one
// until its quit step. Returns the process exit code: 0; 1 when a screenshot could not be written,
// a scripted click found no widget or a followed line was wrong (each is told on standard error
// and the game goes on); 2 when the input script cannot be read; kDesktopUnavailable when no window could be
// opened (one line on standard error says why).
int RunDesktop(runtime::Runtime& runtime, const DesktopOptions& options);

#ifdef __EMSCRIPTEN__
// The browser's form of RunDesktop: opens the canvas's window and returns at once (0, or the codes
// above); the page then runs a frame at each of its animation frames, and the game keeps the runtime
// until it is over.
int StartDesktopInPage(std::unique_ptr<runtime::Runtime> runtime, const DesktopOptions& options);
#endif

}  // namespace hm::frontend
