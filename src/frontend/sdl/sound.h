#pragma once
// Sound through SDL2_mixer. Clips are synthesised from their names on first use (see clip_synth.h)
// and kept. Voices are numbered; a number stays valid until its sound ends or is stopped, and is
// never reused for another sound.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace hm::frontend {

using VoiceId = uint64_t;  // 0: nothing plays

class SoundSystem {
  public:
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Null with a reason when there is no audio device; the game then runs silent.
    static std::unique_ptr<SoundSystem> Open(std::string* error);

    // Starts a clip at volume 0..1; 0 when every voice is busy.
    VoiceId Play(const std::string& clipName, float lengthSeconds, float volume, bool loop);
    void Stop(VoiceId voice);
    void StopAll();
    bool Playing(VoiceId voice) const;
    int ActiveVoices() const;  // voices sounding or paused
    void SetVolume(VoiceId voice, float volume);
    // The listener: scales every voice, and pauses and resumes them all where they stand.
    void SetMasterVolume(float volume);
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

  private:
    SoundSystem() = default;
    Mix_Chunk* Clip(const std::string& name, float lengthSeconds);  // made on first use, then kept
    int ChannelOf(VoiceId voice) const;

    std::map<std::pair<std::string, int>, Mix_Chunk*> clips_;  // by name and length in ms
    std::vector<VoiceId> channelVoice_;                        // the voice each channel plays
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

}  // namespace hm::frontend
