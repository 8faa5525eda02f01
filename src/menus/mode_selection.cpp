#include "menus/mode_selection.h"

#include "menus/main_menu_script.h"
#include "platform/app.h"

int ModeSelection::ModeSelected = 1;

namespace {
void ResetMode() {
    ModeSelection::ModeSelected = 1;
}
}  // namespace
HM_RUN_RESET(ResetMode)

void ModeSelection::Choose(int mode, const hm::Ref<hm::GameObject>& shown,
                           const hm::Ref<hm::GameObject>& hidden) {
    MainMenuScript::Instance().PlayClick();
    // The mode is set before the level screen shows: its opened event names the mode on show.
    ModeSelected = mode;
    if (ModesSelectionPanel) ModesSelectionPanel->SetActive(false);
    // Showing the level screen rebuilds its locks before the mode's tiles appear.
    if (LevelSelectionPanel) LevelSelectionPanel->SetActive(true);
    if (shown) shown->SetActive(true);
    if (hidden) hidden->SetActive(false);
}

void ModeSelection::Mode1Button() {
    Choose(1, Panel1, Panel2);
}
void ModeSelection::Mode2Button() {
    Choose(2, Panel2, Panel1);
}

void ModeSelection::Reflect(hm::ClassBuilder<ModeSelection>& c) {
    c.field(HM_NAME(ModeSelection, ModesSelectionPanel))
        .field(HM_NAME(ModeSelection, LevelSelectionPanel))
        .field(HM_NAME(ModeSelection, Panel1))
        .field(HM_NAME(ModeSelection, Panel2))
        .field(HM_NAME(ModeSelection, ModeSelected))
        .op(HM_NAME(ModeSelection, Mode1Button))
        .op(HM_NAME(ModeSelection, Mode2Button));
}
HM_REGISTER_CLASS(ModeSelection)
