#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy), keyboard,
// mouse, touch and game-controller input. F11 and Alt+Enter toggle fullscreen.
#include <memory>
#include <string>

#include "frontend/input_frame.h"

namespace hm::frontend {

// True when SDL's video system starts and reports at least one display, i.e. a window can be
// opened; the app falls back to running headless otherwise.
bool DisplayAvailable();

struct WindowOptions {
    std::string title = "Haulmark";
    int width = 1280, height = 720;  // landscape
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // for tests and screenshots that need no visible window
};

class Window {
  public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null with a reason when SDL, the window or the GL context cannot be made. The context is
    // current on the calling thread afterwards.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);

    // Drains SDL's events and returns this frame's input; call once per frame.
    const InputFrame& PollInput();
    void SwapBuffers();

    int DrawableWidth() const;
    int DrawableHeight() const;
    bool Fullscreen() const;
    void SetFullscreen(bool on);
    void SetVsync(bool on);
    void SetTitle(const std::string& title);
    // What the layout is told of the screen. The desktop has no unsafe edges and takes its density
    // from the display; a host that knows better (the browser on a phone, a test) sets them here,
    // in drawable pixels and drawable pixels per density-independent pixel. A density of 0 goes
    // back to the display's.
    void SetSafeInsets(const SafeInsets& insets);
    void SetDensity(float density);

  private:
    Window();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hm::frontend
