#pragma once
// The gameplay scene's voice-over holder: the objective voice and its clips.
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/reflect.h"

class SoundManager : public hm::Component {
  public:
    // The registered holder while its object exists; otherwise one found in the loaded scenes,
    // else a new object "SoundManager" with an empty holder.
    static SoundManager* Instance();

    static hm::Ref<SoundManager> instance;
    hm::Ref<hm::AudioSource> ObjectiveVoice;
    hm::ClipRef Welcome;
    hm::ClipRef TutorialCompleted;
    std::vector<hm::ClipRef> clip;
    bool AlreadyPlayed = false;

    static void Reflect(hm::ClassBuilder<SoundManager>& c);
};
