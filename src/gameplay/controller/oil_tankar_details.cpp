/*
 * Gives the showroom tanker its saved paint when it starts, through the same ApplySavedPaint that
 * the driven tanker uses, so both follow one rule for missing or unknown paints.
 */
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
    c.field(HM_NAME(OilTankarDetails, carName))
        .field(HM_NAME(OilTankarDetails, price))
        .field(HM_NAME(OilTankarDetails, speed))
        .field(HM_NAME(OilTankarDetails, weight))
        .field(HM_NAME(OilTankarDetails, engine))
        .field(HM_NAME(OilTankarDetails, carIndex))
        .field(HM_NAME(OilTankarDetails, body))
        .property("colors", [](OilTankarDetails& t) { return static_cast<int>(t.colors.size()); });
    // PrepareCar is registered by name here, so renaming it changes the name it is reflected
    // under.
    c.op(HM_NAME(OilTankarDetails, PrepareCar));
}
HM_REGISTER_CLASS(OilTankarDetails)
