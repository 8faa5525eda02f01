#pragma once
// Scripted play for the desktop: a text file of timed steps that stand in for a player, so a run
// under a virtual display can click through the menus, drive and take pictures on its own.
//
//   # a comment; frames count from 1
//   at 40 click YesButton        press and release the widget of that object name
//   at 60 click 960 540          ... or the point in 1920 x 1080 reference units
//   at 90 hold W 45              hold a key for 45 frames (key names as in `Key`: W, Up, Space...)
//   at 90 hold W+D 20            ... or keys together, joined by '+'
//   at 95 press Escape           one frame's press
//   at 200 screenshot menu.png   write the frame's picture as PNG
//   at 300 quit
//
// A followed script (`--follow`) is written while the game plays it, by a player who looks at its
// pictures before deciding: each step starts where the one before ended, and the game waits, with
// no time passing, until the next step is written.
//
//   hold W+D 30                  hold keys for 30 frames
//   wait 15                      15 frames with nothing pressed
//   press Escape                 one frame's press
//   click PauseButton            pressed on one frame, released on the next (or click X Y)
//   screenshot now.png           the picture of the last frame played
//   quit                         the end, after the last frame played
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/input_frame.h"

namespace hm::frontend {

struct ScriptStep {
    enum class Kind { ClickObject, ClickPoint, Hold, Press, Screenshot, Quit };
    Kind kind = Kind::Quit;
    int frame = 1;
    std::string text;  // object name or file
    glm::vec2 point{0.0f};
    Key key = Key::Unknown;
    int frames = 1;  // how long a key is held
    int line = 0;
};

std::optional<Key> KeyByName(std::string_view name);
// The name KeyByName reads ("G", "Space"); empty for a key without one.
std::string_view KeyName(Key key);

// Throws std::invalid_argument naming the line and what is wrong with it.
std::vector<ScriptStep> ParseInputScript(std::string_view text);

// Reads a followed script a line at a time into the frames its steps fall on.
class FollowedSteps {
  public:
    // Appends the steps of one line (numbered `line`) to *out. Throws std::invalid_argument naming
    // the line and what is wrong with it; a bad line moves nothing on.
    void Read(std::string_view text, int line, std::vector<ScriptStep>* out);
    // The first frame whose input is not written yet: the game waits before playing it.
    int nextFrame() const { return next_; }

  private:
    int next_ = 1;
};

// Plays the steps into each frame's input: a click goes down on its frame and up on the next.
class InputScriptPlayer {
  public:
    explicit InputScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

    // Where a named object's widget is this frame (reference units); nullopt with *why when it
    // cannot be clicked (not shown, or covered by another widget).
    using Locator = std::optional<glm::vec2> (*)(const std::string& objectName, void* context,
                                                 std::string* why);

    // Applies the steps due at `frame` to `input` (in place). Returns the problems met (a click on
    // an object that cannot be clicked), each naming the line.
    std::vector<std::string> Apply(int frame, InputFrame& input, Locator locate, void* context);
    // Screenshot files due at `frame`.
    std::vector<std::string> Screenshots(int frame) const;
    bool QuitAt(int frame) const;
    // More steps, as a followed script is written.
    void Add(std::vector<ScriptStep> steps);
    int LastFrame() const;

  private:
    std::vector<ScriptStep> steps_;
    std::optional<glm::vec2> releaseAt_;  // a click's release, due next frame
    int releaseFrame_ = 0;
};

}  // namespace hm::frontend
