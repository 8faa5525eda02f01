/*
 * Finds the mover once, then hands it the axes in FixedUpdate; without a mover nothing happens.
 */
#include "gameplay/controller/car_control.h"

#include "platform/input.h"

void CarControl::Awake() {
    m_Car = GetComponent<hm::SimpleCarMover>();
}

void CarControl::FixedUpdate() {
    if (!m_Car) return;
    const float steering = hm::Input::GetAxis("Horizontal");
    const float vertical = hm::Input::GetAxis("Vertical");
    // The vertical axis fills both the first and second arguments; the third stays 0.
    m_Car->Move(vertical, vertical, 0.0f, steering);
}

void CarControl::Reflect(hm::ClassBuilder<CarControl>& c) {
    c.field(HM_NAME(CarControl, m_Car));
}
HM_REGISTER_CLASS(CarControl)
