#pragma once
// Plays what the runtime's audio layer says is playing: each audio source's clip from the moment
// it was started until it ends, is stopped or its object goes away, the one-shots as they are
// fired, all under the listener's volume and pause.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "frontend/sdl/sound.h"
#include "platform/audio.h"
#include "runtime/core/runtime.h"

namespace hm::frontend {

class AudioBridge {
  public:
    explicit AudioBridge(SoundSystem& sound) : sound_(sound) {}
    // Call once per frame, after the runtime's frame.
    void Update(runtime::Runtime& runtime);

  private:
    struct Playing {
        Ref<AudioSource> source;
        double startedAt;
        VoiceId voice;
    };
    SoundSystem& sound_;
    std::map<const AudioSource*, Playing> playing_;
    std::map<std::string, float> clipLengths_;  // learnt from the sources, for one-shots
    size_t playedSeen_ = 0;                     // entries of runtime.audio().playedClips already handled
};

}  // namespace hm::frontend
