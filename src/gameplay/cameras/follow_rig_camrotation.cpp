/*
 * Start records the world-space offset from the player; LateUpdate reapplies it and then turns the
 * rig. The offset is not rotated, so turning changes the rig's heading but not its place beside
 * the player.
 */
#include "gameplay/cameras/follow_rig_camrotation.h"

#include "platform/input.h"

using namespace hm;

void camrotation::Start() {
    if (player) offset = transform().position() - player->transform().position();
}

void camrotation::LateUpdate() {
    if (!player) return;
    transform().SetPosition(player->transform().position() + offset);
    // The axis value is taken as degrees for this frame.
    transform().Rotate(transform().up(), Input::GetAxis("Horizontal"));
}

void camrotation::Reflect(ClassBuilder<camrotation>& c) {
    c.field(HM_NAME(camrotation, player))
        .field(HM_NAME(camrotation, offset))
        .field(HM_NAME(camrotation, rotateSpeed));
}
HM_REGISTER_CLASS(camrotation)
