/*
 * Owns the SDL window, its GL context and the open controllers, and turns SDL's event queue into
 * one InputFrame per poll. Create sets the GL attributes, opens the window and context and records
 * the first size. PollInput then belongs once in every frame, because it clears the one-frame
 * edges, drains the queue, samples the pads and finally works out positions in UI units. The state
 * lives in Impl, whose frame persists between polls, so held keys and resting fingers carry over.
 */
#include "frontend/sdl/window.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include "frontend/gl/gl_api.h"
#include "frontend/sdl/sdl_keys.h"
#include "frontend/ui_space.h"
#include "icon/tanker_icon.h"

namespace hm::frontend {
namespace {

// The window's icon in the task bar and the title bar: the installed icon's picture, drawn here.
void SetIcon(SDL_Window* window) {
    constexpr int kPixels = 64;
    std::vector<uint8_t> rgba = icon::Rasterise(icon::TankerIcon(), kPixels);
    // The surface borrows rgba's pixels instead of copying them, so the vector has to outlive it;
    // the pitch is 64 * 4 = 256 bytes a row.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kPixels, kPixels, 32, kPixels * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;  // a window without an icon still plays
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

bool DisplayAvailable() {
    // SDL falls back to drawing off screen when no display server answers; that counts as a display
    // only when asked for by name (SDL_VIDEODRIVER=offscreen), for screenshots on a machine without one.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    bool named = requested && *requested;
    if (!named && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool standIn = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // The offscreen and dummy drivers can report a display too, so the count alone is not enough.
    bool available = SDL_GetNumVideoDisplays() > 0 && (!standIn || named);
    // SDL counts subsystem starts, so this ends the probe's own start and leaves video running for
    // a caller who had started it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    InputFrame frame;
    int lastWidth = 0, lastHeight = 0;
    SafeInsets insets;
    float densityOverride = 0;

    // Runs for a half-built window as well, hence the null checks. Pads are closed before their
    // subsystem quits, and the context goes before the window it was made for.
    ~Impl() {
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    // Drawable pixels per density-independent pixel, from the backing store and the display's
    // resolution (which SDL counts in drawable pixels: a browser reports its pixel ratio times 96).
    float Density() const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        // A window 800 units wide with 1600 drawable pixels gives 2; the lower bound of 1 keeps a
        // zero width from dividing.
        const float backing = static_cast<float>(frame.width) / static_cast<float>(std::max(ww, 1));
        float dpi = 0;
        const int display = SDL_GetWindowDisplayIndex(window);
        if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
        return DisplayDensity(backing, dpi);
    }

    // Window coordinates to drawable pixels: they differ on high-density screens.
    glm::vec2 ToDrawable(float x, float y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        return {x * frame.width / std::max(ww, 1), y * frame.height / std::max(wh, 1)};
    }

    // Edges are recorded when the held state changes, and they add up within a frame: a key tapped
    // between two polls shows pressed and released both true with held false. A release that
    // arrives after focus loss cleared held raises no edge.
    void SetKey(SDL_Scancode code, bool down, bool repeat) {
        Key k = KeyFromScancode(code);
        if (k == Key::Unknown || repeat) return;
        int i = static_cast<int>(k);
        if (down && !frame.held[i]) frame.pressed[i] = true;
        if (!down && frame.held[i]) frame.released[i] = true;
        frame.held[i] = down;
    }

    void SetMouseButton(uint8_t sdlButton, bool down) {
        int i = sdlButton == SDL_BUTTON_LEFT     ? 0
                : sdlButton == SDL_BUTTON_MIDDLE ? 1
                : sdlButton == SDL_BUTTON_RIGHT  ? 2
                                                 : -1;
        if (i < 0) return;
        if (down && !frame.mouseHeld[i]) frame.mousePressed[i] = true;
        if (!down && frame.mouseHeld[i]) frame.mouseReleased[i] = true;
        frame.mouseHeld[i] = down;
    }

    // The pointer leads into frame.touches and goes stale when that vector grows or erases.
    Touch* FindTouch(int64_t id) {
        for (Touch& t : frame.touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    }

    void OnFinger(const SDL_TouchFingerEvent& e) {
        glm::vec2 pixels{e.x * frame.width, e.y * frame.height};  // SDL gives 0..1 of the window
        Touch* t = FindTouch(e.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            if (!t) {
                frame.touches.push_back(Touch{e.fingerId, TouchPhase::Began, pixels, {}, {}});
                t = &frame.touches.back();
            }
            t->phase = TouchPhase::Began;
        } else if (!t) {
            return;  // a finger that went down before the window had focus
        } else {
            // A move in the same frame as the landing leaves the phase at Began, so the reader of
            // the frame still sees the touch start.
            if (e.type == SDL_FINGERUP)
                t->phase = TouchPhase::Ended;
            else if (t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
        }
        // Several events in one frame add up: x going 100, 110, 125 gives a delta of 25.
        t->deltaPixels += pixels - t->pixels;
        t->pixels = pixels;
    }

    void OnController(const SDL_Event& e) {
        if (e.type == SDL_CONTROLLERDEVICEADDED) {
            // SDL's which is a device index when a pad is added but an instance id when one is
            // removed, so the map is keyed by the instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // The same pad can be announced twice; SDL counts the opens, so closing here drops
                // the extra one and leaves the stored handle open.
                if (!pads.emplace(id, pad).second) SDL_GameControllerClose(pad);
            }
        } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
            auto it = pads.find(e.cdevice.which);
            if (it != pads.end()) {
                SDL_GameControllerClose(it->second);
                pads.erase(it);
            }
        }
    }

    // Rebuilds the pad list by sampling, and finds presses by comparing with the previous poll's
    // entry of the same id. A pad missing from that list has no earlier state, so a button already
    // down on it counts as pressed.
    void ReadPads() {
        std::vector<Gamepad> previous = std::move(frame.gamepads);
        frame.gamepads.clear();
        for (auto& [id, pad] : pads) {
            Gamepad g;
            g.id = id;
            for (int a = 0; a < kGamepadAxisCount; ++a) {
                auto axis = static_cast<SDL_GameControllerAxis>(a);  // same order as GamepadAxis
                g.axes[a] = NormalizedAxis(axis, SDL_GameControllerGetAxis(pad, axis));
            }
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
                auto button = static_cast<SDL_GameControllerButton>(b);
                GamepadButton mine = GamepadButtonFromSdl(button);
                if (mine == GamepadButton::Count) continue;
                g.held[static_cast<int>(mine)] = SDL_GameControllerGetButton(pad, button) != 0;
            }
            const Gamepad* before = nullptr;
            for (const Gamepad& p : previous)
                if (p.id == g.id) before = &p;
            for (int b = 0; b < kGamepadButtonCount; ++b)
                g.pressed[b] = g.held[b] && !(before && before->held[b]);
            frame.gamepads.push_back(g);
        }
    }

    void ToggleFullscreen() {
        bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Touches arrive as finger events only; SDL's imitation mouse would press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        return fail("cannot start SDL video");
    // From here on an early return destroys w, and ~Impl releases whatever was opened. fail reads
    // SDL_GetError before that cleanup runs.
    std::unique_ptr<Window> w(new Window());
    Impl& s = *w->impl_;
    // GL attributes take effect when the window and context are created, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);  // WebGL 2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (!s.window) return fail("cannot open the window");
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) return fail("cannot create an OpenGL 3.3 core context");
#ifndef __EMSCRIPTEN__
    // epoxy gives the version as major * 10 + minor, so 3.3 is 33; it needs the context that
    // SDL_GL_CreateContext just made current.
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version());
        return nullptr;
    }
#endif
    SDL_SetWindowMinimumSize(s.window, 320, 180);
    SetIcon(s.window);
    // The swap interval applies to the current context, so this has to follow its creation.
    w->SetVsync(options.vsync);
    SDL_GL_GetDrawableSize(s.window, &s.frame.width, &s.frame.height);
    // Without this the first poll would report a resize against 0 x 0.
    s.lastWidth = s.frame.width;
    s.lastHeight = s.frame.height;
    return w;
}

// Returns the same frame object each time, so a caller who needs the last frame's values must copy
// them before polling again. Key and button edges and the deltas are cleared first; held states
// are not.
const InputFrame& Window::PollInput() {
    Impl& s = *impl_;
    InputFrame& f = s.frame;
    f.pressed.fill(false);
    f.released.fill(false);
    f.mousePressed.fill(false);
    f.mouseReleased.fill(false);
    f.mouseDeltaPixels = {0, 0};
    f.wheel = 0;
    f.resized = false;
    // Fingers that lifted last frame are gone; the rest stand still unless an event moves them.
    std::erase_if(f.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : f.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPixels = {0, 0};
    }
    // The event handlers scale positions by this size, so it is refreshed before the queue is
    // read.
    SDL_GL_GetDrawableSize(s.window, &f.width, &f.height);
#ifdef __EMSCRIPTEN__
    // The page keeps the latest reading of the device's orientation (NaN until one came).
    const double tilt = EM_ASM_DOUBLE({ return Module.deviceTilt; });
    f.deviceTilt = std::isnan(tilt) ? std::nullopt : std::optional<float>(static_cast<float>(tilt));
#endif

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                f.quitRequested = true;
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat &&
                    (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                     (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))))
                    s.ToggleFullscreen();
                s.SetKey(e.key.keysym.scancode, true, e.key.repeat != 0);
                break;
            case SDL_KEYUP:
                s.SetKey(e.key.keysym.scancode, false, false);
                break;
            case SDL_MOUSEMOTION: {
                glm::vec2 p = s.ToDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                f.mouseDeltaPixels += p - f.mousePixels;
                f.mousePixels = p;
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                f.mousePixels = s.ToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                s.SetMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL:
                f.wheel += e.wheel.preciseY;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                s.OnFinger(e.tfinger);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                s.OnController(e);
                break;
            case SDL_WINDOWEVENT:
                // Keys held while the window loses focus never report their release. A browser's
                // hidden tab arrives as a hidden window.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // No released edges are raised; the keys simply read as up.
                    f.held.fill(false);
                    f.mouseHeld.fill(false);
                    f.focusLost = true;
                }
                break;
            default:
                break;
        }
    }
    // Pads come after the queue, since draining it updates their state and opens or closes them.
    s.ReadPads();
    // Events handled above may have changed the size, through a resize or the fullscreen toggle.
    SDL_GL_GetDrawableSize(s.window, &f.width, &f.height);
    // Compared with the size of the previous poll, not the reading at the top, so a change that
    // came between polls still counts.
    if (f.width != s.lastWidth || f.height != s.lastHeight) {
        f.resized = true;
        s.lastWidth = f.width;
        s.lastHeight = f.height;
    }
    f.insets = s.insets;
    f.density = s.densityOverride > 0 ? s.densityOverride : s.Density();
    // Built once size, insets and density are settled, so the mouse and touches convert with this
    // frame's values.
    const UiSpace space = f.Space();
    f.mouseUi = space.ToUi(f.mousePixels);
    for (Touch& t : f.touches) t.ui = space.ToUi(t.pixels);
    return f;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}
// Size as of the last poll, or of Create before the first; a resize shows after the next
// PollInput.
int Window::DrawableWidth() const {
    return impl_->frame.width;
}
int Window::DrawableHeight() const {
    return impl_->frame.height;
}

bool Window::Fullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    // ToggleFullscreen flips whatever is set, so asking for the present state must not reach it.
    if (on != Fullscreen()) impl_->ToggleFullscreen();
}

void Window::SetVsync(bool on) {
    // Adaptive sync first where the driver has it; a failed request leaves swapping unsynchronised.
    if (!on || SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window, title.c_str());
}

// Reaches the frame at the next PollInput.
void Window::SetSafeInsets(const SafeInsets& insets) {
    impl_->insets = insets;
}

// Zero or less drops the override and returns to the measured density.
void Window::SetDensity(float density) {
    impl_->densityOverride = density > 0 ? density : 0;
}

}  // namespace hm::frontend
