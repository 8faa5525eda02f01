/*
 * Turns the tag of whatever enters the trigger into a gate movement. The tag is read on each
 * entry, so retagging a collider changes what its next arrival does; arrivals with other tags are
 * ignored.
 */
#include "gameplay/triggers/gate_open_close_script.h"

#include "platform/widgets.h"

using namespace hm;

void GateOpenCloseScript::SlideLeaves(bool open) {
    for (const Ref<GameObject>& leaf : {GateRight, GateLeft}) {
        // A missing leaf, or one without a position tween, is skipped and the other still moves.
        if (!leaf) continue;
        if (auto* tween = leaf->GetComponent<PositionTween>())
            open ? tween->PlayForward() : tween->PlayReverse();
    }
}

void GateOpenCloseScript::OnTriggerEnter(Collider& other) {
    const GameObject& arriving = other.gameObject();
    if (arriving.CompareTag("Open")) {
        if (!alreadyPlayed) {
            if (s_audio) s_audio->PlayOneShot(doorOpenSound);
            // Set even when there is no audio source, so a source assigned after the first opening
            // stays silent.
            alreadyPlayed = true;
        }
        SlideLeaves(true);
    } else if (arriving.CompareTag("Close")) {
        SlideLeaves(false);
    }
}

void GateOpenCloseScript::Reflect(ClassBuilder<GateOpenCloseScript>& c) {
    c.field(HM_NAME(GateOpenCloseScript, GateRight))
        .field(HM_NAME(GateOpenCloseScript, GateLeft))
        .property(
            "doorOpenSound",
            [](GateOpenCloseScript& g) { return g.doorOpenSound ? g.doorOpenSound->name : std::string(); })
        .field(HM_NAME(GateOpenCloseScript, s_audio))
        .field(HM_NAME(GateOpenCloseScript, alreadyPlayed))
        .field(HM_NAME(GateOpenCloseScript, isOpen));
}
HM_REGISTER_CLASS(GateOpenCloseScript)
