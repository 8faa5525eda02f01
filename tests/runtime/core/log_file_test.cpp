// The desktop game's debug log: kept in the data folder as written, last run's beside it, and shown
// on a terminal without its rich-text markup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "runtime/core/log_file.h"
#include "runtime/core/runtime.h"

namespace hm::runtime {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than an error, so a check that some
// text is absent counts only together with one that finds text in the same file.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A known tag goes even without its partner, as the lone opening colour tag shows, but it needs
// its closing bracket to count as a tag.
TEST(RichText, TagsGoAndEverythingElseStays) {
    const std::pair<const char*, const char*> cases[] = {
        {"<color=red>Crash</color> at 12 km/h", "Crash at 12 km/h"},
        {"<b>bold</b> <i>it</i> <size=20>big</size>", "bold it big"},
        {"a < b and c > d", "a < b and c > d"},                      // not markup
        {"<colour=red>kept</colour>", "<colour=red>kept</colour>"},  // not a tag we know
        {"<color=#ff0000ff>hex", "hex"},
        {"unclosed <color=red", "unclosed <color=red"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(StripRichText(in), out) << in;
}

TEST(LogFile, TheRuntimeKeepsItsLogInTheDataFolderAndLastRunsBesideIt) {
    // The process id keeps test runs at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("hm_log_file_" + std::to_string(getpid()));
    fs::remove_all(dir);
    for (const char* line : {"first run", "<color=red>second</color> run"}) {
        // Each runtime is destroyed at the end of its pass, so the second one opens its log after
        // the first has finished, and moves the old one aside.
        Runtime rt({dir.string(), false, true, true});
        rt.Log(true, line);
    }
    const std::string now = Read(dir / kLogFileName), before = Read(dir / kPreviousLogFileName);
    EXPECT_NE(now.find("[error] <color=red>second</color> run\n"), std::string::npos) << now;
    EXPECT_EQ(now.find("first run"), std::string::npos);
    EXPECT_NE(before.find("[error] first run\n"), std::string::npos) << before;
    fs::remove_all(dir);

    std::string why;
    // No folder can be made under /proc, so opening fails with a null result and a reason that
    // names the path.
    EXPECT_EQ(LogFile::Open("/proc/no-such-folder", &why), nullptr);
    EXPECT_NE(why.find("/proc/no-such-folder"), std::string::npos) << why;
}

}  // namespace
}  // namespace hm::runtime
