#pragma once
// The settings screen, built the same for the menu and for the pause panel: a hidden panel on a
// modal canvas of its own whose settings object stays awake on `holder`, so that it hands the
// stored choices to the app when its scene starts.
#include "platform/math.h"
#include "platform/object.h"

class SettingsScript;

namespace ui {

// The keys panel: a title over the list, which `settings` keeps to the keys as bound.
void KeysPanel(hm::GameObject* parent, hm::Vec2 anchor, SettingsScript* settings);
// `withSound`: volume and music sliders of its own (the pause panel has them already).
SettingsScript* SettingsPanel(hm::GameObject* holder, bool withSound);

}  // namespace ui
