#pragma once
// Sound through SDL2_mixer. Clips are synthesised from their names on first use (see clip_synth.h)
// and kept. Voices are numbered; a number stays valid until its sound ends or is stopped, and is
// never reused for another sound.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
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
    // Mono samples made as they play: `render(out, count, sampleRate)` runs on the audio thread
    // until the voice is stopped, under the voice's volume and the listener like any clip.
    using Render = std::function<void(float* out, int count, int sampleRate)>;
    VoiceId PlayStream(Render render, float volume);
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
    // Made on first use, then kept; a loop is made to repeat without a seam.
    Mix_Chunk* Clip(const std::string& name, float lengthSeconds, bool loop = false);
    int ChannelOf(VoiceId voice) const;

    struct Stream {
        Render render;
        std::vector<float> scratch;
        int sampleRate = 44100, channels = 2;
    };
    static void MixStream(int channel, void* stream, int bytes, void* data);
    void EndStream(int channel);

    std::map<std::tuple<std::string, int, bool>, Mix_Chunk*> clips_;  // by name, length in ms, loop
    Mix_Chunk* silence_ = nullptr;                    // what a stream's channel plays (one of clips_)
    std::map<int, std::unique_ptr<Stream>> streams_;  // by channel
    std::vector<VoiceId> channelVoice_;               // the voice each channel plays
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

}  // namespace hm::frontend
