// haulmark_icon: draws the game's icon into FOLDER as scalable/apps/NAME.svg and
// SIZExSIZE/apps/NAME.png for every SIZE given (none: the SVG only), the layout of an icon theme.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/gl/screenshot.h"
#include "icon/tanker_icon.h"

// Returns 2 for bad arguments and 1 when a file cannot be written. Sizes are checked one by one as
// they are drawn, so files made before a bad size stay on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: haulmark_icon FOLDER NAME [SIZE...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    // One picture made of shapes serves the SVG and every PNG, so each size is rasterised from the
    // outlines, not scaled from another bitmap.
    const hm::icon::Picture icon = hm::icon::TankerIcon();
    std::filesystem::create_directories(folder / "scalable/apps");
    std::ofstream svg(folder / "scalable/apps" / (name + ".svg"));
    svg << hm::icon::ToSvg(icon);
    // A failed open or write leaves the stream in a failed state, so this one test after flushing
    // covers both.
    if (!svg.flush()) {
        std::fprintf(stderr, "haulmark_icon: cannot write %s\n", (folder / "scalable/apps").c_str());
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text without a leading number, so a word such as "big" is refused here
        // too.
        if (size < 1 || size > 1024) {
            std::fprintf(stderr,
                         "haulmark_icon: a size is a whole number of pixels from 1 to 1024, got '%s'\n",
                         argv[i]);
            return 2;
        }
        const std::filesystem::path dir =
            folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(dir);
        hm::frontend::Image image{size, size, hm::icon::Rasterise(icon, size)};
        std::string error;
        if (!hm::frontend::WritePng((dir / (name + ".png")).string(), image, &error)) {
            std::fprintf(stderr, "haulmark_icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
