#pragma once
// A sliding gate: an "Open"-tagged arrival slides both leaves open (the opening sound plays once in
// the gate's life), a "Close"-tagged arrival slides them shut. Each arrival plays the tweens again
// from where they stand.
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace hm {

class GateOpenCloseScript : public Component {
public:
    Ref<GameObject> GateRight;
    Ref<GameObject> GateLeft;
    ClipRef doorOpenSound;
    Ref<AudioSource> s_audio;

    void OnTriggerEnter(Collider& other) override;
    static void Reflect(ClassBuilder<GateOpenCloseScript>& c);

private:
    bool alreadyPlayed = false;
    bool isOpen = false;  // kept for the scene; the gate keeps no open or closed state

    void SlideLeaves(bool open);
};

}  // namespace hm
