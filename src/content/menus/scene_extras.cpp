/*
 * Keeps a list of build functions, each tagged with a scene's build index, and on request runs
 * those whose index matches.
 */
#include "content/menus/scene_extras.h"

#include <utility>
#include <vector>

namespace menu_content {
namespace {
struct Extra {
    int buildIndex;
    std::function<void()> build;
};
// Created on the first call, so static initialisers in other files can add to it in any order.
std::vector<Extra>& Extras() {
    static std::vector<Extra> extras;
    return extras;
}
}  // namespace

void AddSceneExtra(int buildIndex, std::function<void()> build) {
    Extras().push_back({buildIndex, std::move(build)});
}

void BuildSceneExtras(int buildIndex) {
    for (auto& e : Extras())
        if (e.buildIndex == buildIndex) e.build();
}

}  // namespace menu_content
