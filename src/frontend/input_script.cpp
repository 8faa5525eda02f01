/*
 * Turns script text into timed steps and plays them into each frame's input. ParseInputScript
 * takes frames written in the text, while FollowedSteps works them out from a running counter;
 * both split lines with Words, build steps with ReadStep and throw through Fail. InputScriptPlayer
 * goes through its step list for the frame it is asked about. It remembers a click's release
 * between calls to Apply, so frames have to be played in rising order.
 */
#include "frontend/input_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include "frontend/ui_space.h"

namespace hm::frontend {
namespace {

// Read in both directions, by KeyByName and KeyName, so names and keys must each appear once. F4
// to F10 have no entry: KeyByName finds nothing for them and KeyName returns an empty view.
constexpr std::array<std::pair<std::string_view, Key>, 20> kNamedKeys{{
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Space", Key::Space},
    {"Enter", Key::Enter},
    {"Escape", Key::Escape},
    {"Tab", Key::Tab},
    {"Backspace", Key::Backspace},
    {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift},
    {"LeftCtrl", Key::LeftCtrl},
    {"RightCtrl", Key::RightCtrl},
    {"LeftAlt", Key::LeftAlt},
    {"RightAlt", Key::RightAlt},
    {"F1", Key::F1},
    {"F2", Key::F2},
    {"F3", Key::F3},
    {"F11", Key::F11},
    {"F12", Key::F12},
}};

// The whole word has to be a number: from_chars stops at the first character it cannot use, so
// "12x" fails the end check, and a value too large for int fails through ec. Negative numbers
// pass, so callers check the range themselves.
std::optional<int> Number(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<Key> KeyByName(std::string_view name) {
    // Relies on Key listing A to Z, and Num0 to Num9, in order without gaps: 'D' is 3 past 'A' and
    // so gives Key::D.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
    for (auto [n, k] : kNamedKeys)
        if (n == name) return k;
    return std::nullopt;
}

// The views point into static text, so they stay valid after the call.
std::string_view KeyName(Key key) {
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", kDigits = "0123456789";
    const int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z)
        return kLetters.substr(static_cast<size_t>(k - static_cast<int>(Key::A)), 1);
    if (key >= Key::Num0 && key <= Key::Num9)
        return kDigits.substr(static_cast<size_t>(k - static_cast<int>(Key::Num0)), 1);
    for (auto [n, named] : kNamedKeys)
        if (named == key) return n;
    return {};
}

namespace {

[[noreturn]] void Fail(int line, const std::string& why) {
    throw std::invalid_argument("input script line " + std::to_string(line) + ": " + why);
}

// A '#' starts a comment even in the middle of a word, and words split at white space, so object
// and file names can contain neither.
std::vector<std::string> Words(std::string raw) {
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    return w;
}

// The step named by w[first] with its arguments after it, due at `frame`. A hold of keys joined by
// '+' (W+D) is one step for each key, so they go down and up together.
std::vector<ScriptStep> ReadStep(const std::vector<std::string>& w, size_t first, int frame, int line,
                                 std::string_view known) {
    ScriptStep s;
    s.frame = frame;
    s.line = line;
    const std::string& step = w[first];
    const size_t args = w.size() - first - 1;
    // Null when the step has no arguments; the branches below check args before they use it.
    const std::string* arg = args > 0 ? &w[first + 1] : nullptr;
    if (step == "click" && args == 1) {
        s.kind = ScriptStep::Kind::ClickObject;
        s.text = *arg;
    } else if (step == "click" && args == 2) {
        auto x = Number(w[first + 1]), y = Number(w[first + 2]);
        if (!x || !y) Fail(line, "click needs whole-number reference coordinates");
        s.kind = ScriptStep::Kind::ClickPoint;
        s.point = {static_cast<float>(*x), static_cast<float>(*y)};
    } else if (step == "hold" && args == 2) {
        auto n = Number(w[first + 2]);
        if (!n || *n < 1) Fail(line, "hold needs a frame count of 1 or more");
        s.kind = ScriptStep::Kind::Hold;
        s.frames = *n;
        std::vector<ScriptStep> keys;
        // For "W+D" the first pass takes "W" and sets at to 2; the second finds no '+', takes "D"
        // up to the end and sets at to 4, past the size of 3. Running while at equals the size
        // makes a trailing '+' yield an empty name, which is refused as an unknown key.
        for (size_t at = 0; at <= arg->size();) {
            const size_t plus = std::min(arg->find('+', at), arg->size());
            const std::string name = arg->substr(at, plus - at);
            auto key = KeyByName(name);
            if (!key) Fail(line, "unknown key '" + name + "'");
            s.key = *key;
            keys.push_back(s);
            at = plus + 1;
        }
        return keys;
    } else if (step == "press" && args == 1) {
        auto key = KeyByName(*arg);
        if (!key) Fail(line, "unknown key '" + *arg + "'");
        s.kind = ScriptStep::Kind::Press;
        s.key = *key;
    } else if (step == "screenshot" && args == 1) {
        s.kind = ScriptStep::Kind::Screenshot;
        s.text = *arg;
    } else if (step == "quit" && args == 0) {
        s.kind = ScriptStep::Kind::Quit;
    } else {
        std::string text;
        for (size_t i = first; i < w.size(); ++i) text += (i > first ? " " : "") + w[i];
        Fail(line, "unknown step '" + text + "' (" + std::string(known) + ")");
    }
    return {s};
}

}  // namespace

std::vector<ScriptStep> ParseInputScript(std::string_view text) {
    std::vector<ScriptStep> steps;
    std::istringstream in{std::string(text)};
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::vector<std::string> w = Words(raw);
        if (w.empty()) continue;
        // A missing or unreadable frame becomes 0, so the one test for less than 1 catches it too.
        const int frame = w.size() >= 2 ? Number(w[1]).value_or(0) : 0;
        if (w[0] != "at" || frame < 1) Fail(line, "expected 'at FRAME STEP ...' with a frame of 1 or more");
        if (w.size() < 3) Fail(line, "a step is missing after the frame");
        for (ScriptStep& s : ReadStep(w, 2, frame, line, "click, hold, press, screenshot, quit"))
            steps.push_back(std::move(s));
    }
    return steps;
}

void FollowedSteps::Read(std::string_view text, int line, std::vector<ScriptStep>* out) {
    const std::vector<std::string> w = Words(std::string(text));
    if (w.empty()) return;
    if (w[0] == "at") Fail(line, "a followed script's steps follow one another, without 'at FRAME'");
    if (w[0] == "wait") {
        auto n = w.size() == 2 ? Number(w[1]) : std::nullopt;
        if (!n || *n < 1) Fail(line, "wait needs a frame count of 1 or more");
        next_ += *n;
        return;
    }
    // A picture or the end comes after the frames before it; the rest start at the next frame.
    const bool afterLast = w[0] == "screenshot" || w[0] == "quit";
    // After "hold W 30" from frame 1, next_ is 31: a screenshot falls on frame 30, the last one
    // played, while another press would start on 31.
    std::vector<ScriptStep> steps =
        ReadStep(w, 0, afterLast ? next_ - 1 : next_, line, "hold, wait, press, click, screenshot, quit");
    // Moved on only after ReadStep has returned, so a line that throws leaves the counter as it
    // was. Keys held together share one length, so the first step speaks for all. A click or press
    // counts as one frame, and its release falls on the frame where the next step starts.
    if (!afterLast) next_ += steps[0].kind == ScriptStep::Kind::Hold ? steps[0].frames : 1;
    for (ScriptStep& s : steps) out->push_back(std::move(s));
}

std::vector<std::string> InputScriptPlayer::Apply(int frame, InputFrame& input, Locator locate,
                                                  void* context) {
    std::vector<std::string> problems;
    const UiSpace space = input.Space();
    auto moveMouse = [&](glm::vec2 ui) {
        glm::vec2 px = space.ToPixels(ui);
        // The movement is taken from the old position, so it has to be worked out before
        // mousePixels is overwritten.
        input.mouseDeltaPixels = px - input.mousePixels;
        input.mousePixels = px;
        input.mouseUi = ui;
    };
    // Runs before the steps, so a click due on this same frame can press again after the release.
    // The pointer goes back to the point that was pressed, so both halves of a click land on the
    // same spot even if the widget has moved.
    if (releaseAt_ && frame >= releaseFrame_) {
        moveMouse(*releaseAt_);
        input.mouseHeld[0] = false;
        input.mouseReleased[0] = true;
        releaseAt_.reset();
    }
    // Steps apply in list order, so where two touch the same key on one frame, the later one
    // decides whether it is held.
    for (const ScriptStep& s : steps_) {
        int k = static_cast<int>(s.key);
        switch (s.kind) {
            case ScriptStep::Kind::ClickObject:
            case ScriptStep::Kind::ClickPoint: {
                if (s.frame != frame) break;
                std::string why;
                std::optional<glm::vec2> at = s.kind == ScriptStep::Kind::ClickPoint
                                                  ? std::optional<glm::vec2>(s.point)
                                                  : locate(s.text, context, &why);
                // A click that finds no target is reported and queues no release; the other steps
                // still play.
                if (!at) {
                    problems.push_back("input script line " + std::to_string(s.line) + ": cannot click '" +
                                       s.text + "': " + why);
                    break;
                }
                moveMouse(*at);
                input.mouseHeld[0] = true;
                input.mousePressed[0] = true;
                releaseAt_ = at;
                releaseFrame_ = frame + 1;
                break;
            }
            case ScriptStep::Kind::Hold:
                // A hold of 45 frames from frame 90 is down on frames 90 to 134 and released on
                // 135. Only the first frame sets pressed, and a press already in the input is
                // kept.
                if (frame >= s.frame && frame < s.frame + s.frames) {
                    input.pressed[k] = input.pressed[k] || frame == s.frame;
                    input.held[k] = true;
                } else if (frame == s.frame + s.frames) {
                    input.released[k] = true;
                    input.held[k] = false;
                }
                break;
            case ScriptStep::Kind::Press:
                // The press and its release are matched by exact frame, so Apply has to be called
                // for both frames or one of them is lost.
                if (frame == s.frame) input.pressed[k] = input.held[k] = true;
                if (frame == s.frame + 1) {
                    input.held[k] = false;
                    input.released[k] = true;
                }
                break;
            // Screenshots and quits change no input; they are asked for through Screenshots and
            // QuitAt.
            default:
                break;
        }
    }
    return problems;
}

std::vector<std::string> InputScriptPlayer::Screenshots(int frame) const {
    std::vector<std::string> files;
    for (const ScriptStep& s : steps_)
        if (s.kind == ScriptStep::Kind::Screenshot && s.frame == frame) files.push_back(s.text);
    return files;
}

bool InputScriptPlayer::QuitAt(int frame) const {
    return std::any_of(steps_.begin(), steps_.end(), [&](const ScriptStep& s) {
        return s.kind == ScriptStep::Kind::Quit && s.frame == frame;
    });
}

// Steps already played stay in the list, so LastFrame covers them too.
void InputScriptPlayer::Add(std::vector<ScriptStep> steps) {
    for (ScriptStep& s : steps) steps_.push_back(std::move(s));
}

// For a hold, a press or a click this is the frame of the release: 45 frames from 90 give 135. A
// screenshot or quit also counts one frame past its own, and an empty list gives 0.
int InputScriptPlayer::LastFrame() const {
    int last = 0;
    for (const ScriptStep& s : steps_)
        last = std::max(last, s.frame + (s.kind == ScriptStep::Kind::Hold ? s.frames : 1));
    return last;
}

}  // namespace hm::frontend
