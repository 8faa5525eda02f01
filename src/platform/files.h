#pragma once
// The files the game writes itself in the persistent data folder (the event log). The platform
// keeps them by its rules for that folder: on the desktop, only a regular file of the game's own is
// ever written, nothing waits on a pipe or a device, and whatever else stands at the name is set
// aside with one line to the debug log.
#include <cstddef>
#include <string>
#include <string_view>

namespace hm {

class DataFolder {
  public:
    // Appends `text` to the file `name` of the persistent data folder, making the folder and the
    // file when they are missing (an empty `text` only makes them). Either all of `text` is there
    // afterwards or none of it. Throws std::runtime_error saying what failed on which file.
    static void Append(std::string_view name, std::string_view text);
};

// The game's shipped files (worlds, levels), read whole.
class ShippedFile {
  public:
    // The content of a regular file of at most `maxBytes` (a link to one will do). Anything else at
    // the path (a folder, a pipe, a device) is refused without being read or waited on. Throws
    // std::runtime_error saying what was wrong: "is a folder, not a file", "cannot be read", "is
    // larger than N bytes".
    static std::string Read(const std::string& path, std::size_t maxBytes);
};

}  // namespace hm
