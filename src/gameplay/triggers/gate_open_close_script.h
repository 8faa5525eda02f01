#pragma once
// A sliding gate: an "Open"-tagged arrival slides both leaves open (the opening sound plays once in
// the gate's life), a "Close"-tagged arrival slides them shut. Each arrival plays the tweens again
// from where they stand.
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/reflect.h"

class GateOpenCloseScript : public hm::Component {
  public:
    hm::Ref<hm::GameObject> GateRight;
    hm::Ref<hm::GameObject> GateLeft;
    hm::ClipRef doorOpenSound;
    hm::Ref<hm::AudioSource> s_audio;

    void OnTriggerEnter(hm::Collider& other) override;
    static void Reflect(hm::ClassBuilder<GateOpenCloseScript>& c);

  private:
    bool alreadyPlayed = false;
    bool isOpen = false;  // kept for the scene; the gate keeps no open or closed state

    void SlideLeaves(bool open);
};
