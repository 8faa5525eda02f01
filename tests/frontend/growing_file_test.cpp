// A file read as it grows: only finished lines are handed over, each once, and a file that cannot
// be followed says why without losing what was read.
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

#include "frontend/growing_file.h"
#include "support/temp_folder.h"

namespace hm::frontend {
namespace {

void Append(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::app | std::ios::binary) << text;
}

TEST(GrowingFile, HandsOverEachFinishedLineOnce) {
    hm::testing::TempFolder dir;
    const std::string path = (dir.path() / "steps.txt").string();
    GrowingFile file(path);
    std::string problem;
    EXPECT_TRUE(file.NewLines(&problem).empty());
    EXPECT_NE(problem.find("cannot open"), std::string::npos) << problem;

    Append(path, "hold W 30\nwai");
    problem.clear();
    EXPECT_EQ(file.NewLines(&problem), std::vector<std::string>{"hold W 30"});
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(file.NewLines(&problem).empty());
    Append(path, "t 15\r\n\nquit\n");
    EXPECT_EQ(file.NewLines(&problem), (std::vector<std::string>{"wait 15", "", "quit"}));

    // A line too long is cut, and the rest of it is not taken for the next line.
    Append(path, std::string(GrowingFile::kLongestLine + 10, 'x') + "\nquit\n");
    auto lines = file.NewLines(&problem);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), GrowingFile::kLongestLine);
    EXPECT_EQ(lines[1], "quit");

    std::ofstream(path, std::ios::trunc) << "x\n";
    EXPECT_TRUE(file.NewLines(&problem).empty());
    EXPECT_NE(problem.find("shorter than the"), std::string::npos) << problem;
}

TEST(GrowingFile, RefusesAPipeWithoutWaitingOnIt) {
    hm::testing::TempFolder dir;
    const std::string path = (dir.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    GrowingFile file(path);
    std::string problem;
    EXPECT_TRUE(file.NewLines(&problem).empty());
    EXPECT_NE(problem.find("is not a regular file"), std::string::npos) << problem;
}

}  // namespace
}  // namespace hm::frontend
