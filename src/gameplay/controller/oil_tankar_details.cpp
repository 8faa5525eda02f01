#include "gameplay/controller/oil_tankar_details.h"

#include "gameplay/controller/oil_tankar_script.h"

void OilTankarDetails::Start() {
    StartCoroutine(PrepareCar());
}

hm::Task OilTankarDetails::PrepareCar() {
    ApplySavedPaint(carIndex, body.get(), colors);
    co_await hm::NextFrame{};
}

void OilTankarDetails::Reflect(hm::ClassBuilder<OilTankarDetails>& c) {
    c.field("carName", &OilTankarDetails::carName)
        .field("price", &OilTankarDetails::price)
        .field("speed", &OilTankarDetails::speed)
        .field("weight", &OilTankarDetails::weight)
        .field("engine", &OilTankarDetails::engine)
        .field("carIndex", &OilTankarDetails::carIndex)
        .field("body", &OilTankarDetails::body)
        .property("colors", [](OilTankarDetails& t) { return static_cast<int>(t.colors.size()); });
    c.op("PrepareCar", &OilTankarDetails::PrepareCar);
}
HM_REGISTER_CLASS(OilTankarDetails)
