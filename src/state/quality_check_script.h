#pragma once
// Chooses the graphics quality from the device's memory when its scene starts, unless the player has
// chosen one in the settings (kept under kChoiceKey); three buttons can choose it by hand.
#include "platform/object.h"
#include "platform/reflect.h"

class QualityCheckScript : public hm::Component {
  public:
    // The player's choice: 0 low, 1 medium, 2 high.
    static constexpr const char* kChoiceKey = "Quality";
    static constexpr int kChoiceCount = 3;
    static void ApplyChoice(int choice);
    // The choice the quality now in force is (the nearest one above it).
    static int CurrentChoice();
    void Start() override;
    void LowGraphics();
    void MediumGraphics();
    void HighGraphics();
    static void Reflect(hm::ClassBuilder<QualityCheckScript>& c);
};
