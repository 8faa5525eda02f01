#pragma once
// The settings screen, built the same for the menu and for the pause panel: a hidden panel on
// `parent` whose settings object stays awake on `holder`, so that it hands the stored choices to
// the app when its scene starts.
#include "platform/math.h"
#include "platform/object.h"

class SettingsScript;

namespace ui {

// The controls shown on the desktop, for the settings and the pause panel.
inline constexpr const char* kKeyList =
    "Arrows / W A S D   drive\n"
    "S / Down   brake, then reverse\n"
    "Space   brake\n"
    "Enter   engine on / off\n"
    "H   horn\n"
    "L   headlights\n"
    "Q / E   indicators\n"
    "C   camera\n"
    "Esc   pause / resume";

// The keys panel: a title over the list.
hm::GameObject* KeysPanel(hm::GameObject* parent, hm::Vec2 anchor);
// `withSound`: volume and music sliders of its own (the pause panel has them already).
SettingsScript* SettingsPanel(hm::GameObject* parent, hm::GameObject* holder, bool withSound);

}  // namespace ui
