#pragma once
// The showroom twin of a tanker in the garage: its name, price, ratings and paint.
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/task.h"

class OilTankarDetails : public hm::Component {
  public:
    std::string carName;  // also the preference key of the owned flag
    int price = 0;
    float speed = 0;   // 0..1
    float weight = 0;  // 0..1
    float engine = 0;  // 0..1
    int carIndex = 0;
    hm::Ref<hm::GameObject> body;
    std::vector<hm::MaterialRef> colors;

    hm::Task PrepareCar();
    void Start() override;
    static void Reflect(hm::ClassBuilder<OilTankarDetails>& c);
};
