#pragma once
// The mode screen: mode 1 (city, levels 1-24) or mode 2 (off-road, levels 25-34).
#include "platform/object.h"
#include "platform/reflect.h"

class ModeSelection : public hm::Component {
  public:
    hm::Ref<hm::GameObject> ModesSelectionPanel;
    hm::Ref<hm::GameObject> LevelSelectionPanel;
    hm::Ref<hm::GameObject> Panel1;
    hm::Ref<hm::GameObject> Panel2;
    // The chosen mode for the whole run; 1 at app start, never saved.
    static int ModeSelected;

    void Mode1Button();
    void Mode2Button();
    static void Reflect(hm::ClassBuilder<ModeSelection>& c);

  private:
    void Choose(int mode, const hm::Ref<hm::GameObject>& shown, const hm::Ref<hm::GameObject>& hidden);
};
