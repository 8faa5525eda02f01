#pragma once
// Other parts of the game (ads, analytics) add their objects and button wiring to the start, menu and
// loading scenes here, without touching the scenes' own builders. Extras run after a scene's own
// objects exist, in the order they were added; they find what they need by object name.
#include <functional>

namespace menu_content {

void AddSceneExtra(int buildIndex, std::function<void()> build);
void BuildSceneExtras(int buildIndex);

}  // namespace menu_content
