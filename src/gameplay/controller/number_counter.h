#pragma once
// A label that counts to each new value it is given, CountFPS updates a second for about Duration
// seconds, in real time.
#include <string>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/task.h"
#include "platform/ui.h"

class NumberCounter : public hm::Component {
  public:
    hm::Ref<hm::Text> textToAnimate;  // the label on the same object unless the scene sets another
    int CountFPS = 30;
    float Duration = 1.0f;
    std::string NumberFormat = "N0";

    int Value() const { return _value; }
    // Counts the label from the value last assigned to v.
    void SetValue(int v);
    void UpdateText(int newValue);
    hm::Task CountText(int newValue);

    void Awake() override;
    static void Reflect(hm::ClassBuilder<NumberCounter>& c);

  private:
    int _value = 0;
    hm::CoroutineId CountingSequence = 0;
};
