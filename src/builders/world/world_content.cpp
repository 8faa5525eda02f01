#include <optional>
#include <stdexcept>

#include "builders/world/content_limits.h"
#include "builders/world/terrain.h"
#include "builders/world/world_load.h"
#include "platform/app.h"
#include "platform/files.h"

namespace world {

namespace {
// Read whole, a regular file of bounded size: a pipe, a device or a link to one in its place is
// refused without waiting on it or reading it.
std::string ReadFile(const std::string& path, const std::string& name) {
    try {
        return hm::ShippedFile::Read(path, limits::kFileBytes);
    } catch (const std::runtime_error& e) {
        throw LoadError(name + ": " + e.what() + " (looked for " + path + ")");
    }
}

// "content/worlds/city.json" inside the folder that holds content/.
std::string PathIn(const std::string& contentDir, const char* name) {
    return contentDir + "/" + (std::string(name).substr(std::string("content/").size()));
}

World CheckedWorld(std::string_view text, const char* name) {
    World w = ParseWorld(text, name);
    CheckWorld(w, name);
    return w;
}
}  // namespace

Content ParseContent(std::string_view cityText, std::string_view offroadText, std::string_view levelsText,
                     std::string_view tankersText) {
    Content c;
    c.city = CheckedWorld(cityText, kCityFile);
    c.offroad = CheckedWorld(offroadText, kOffroadFile);
    c.levels = ParseLevels(levelsText, kLevelsFile);
    CheckLevels(c, kLevelsFile);
    c.tankers = tankers::ParseCatalogue(tankersText, tankers::kTankersFile);
    return c;
}

Content LoadContent(const std::string& contentDir) {
    // One after the other, so that the first missing file is the one reported.
    const std::string city = ReadFile(PathIn(contentDir, kCityFile), kCityFile);
    const std::string offroad = ReadFile(PathIn(contentDir, kOffroadFile), kOffroadFile);
    const std::string levels = ReadFile(PathIn(contentDir, kLevelsFile), kLevelsFile);
    const std::string tankers = ReadFile(PathIn(contentDir, tankers::kTankersFile), tankers::kTankersFile);
    return ParseContent(city, offroad, levels, tankers);
}

namespace {
struct Loaded {
    std::string dir;  // empty: the app's content folder
    std::optional<Content> content;
    std::string fault;
};
Loaded& TheContent() {
    static Loaded loaded;
    return loaded;
}
}  // namespace

const Content& GameContent() {
    Loaded& l = TheContent();
    if (!l.content && l.fault.empty()) {
        try {
            l.content = LoadContent(l.dir.empty() ? hm::Application::contentPath() : l.dir);
        } catch (const LoadError& e) {
            l.fault = e.what();
        }
    }
    if (!l.content) throw LoadError(l.fault);
    return *l.content;
}

void UseContentDir(std::string contentDir) {
    TheContent() = Loaded{std::move(contentDir), std::nullopt, ""};
}

namespace {
// Start-up reads and checks the content, so a wrong file stops the launch with its error instead
// of surfacing in the middle of a level.
void CheckContentAtLaunch() {
    const Content& content = GameContent();
    for (const World* w : {&content.city, &content.offroad}) PrepareHeightMap(*w);
}
}  // namespace
HM_RUN_RESET(CheckContentAtLaunch)

}  // namespace world
