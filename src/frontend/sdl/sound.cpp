/*
 * Plays synthesised clips and live streams on a fixed set of mixer channels. Open starts the
 * device and sizes channelVoice_, the table linking voice numbers to channels; Play and PlayStream
 * take a free channel and write a fresh number into its slot, and later calls look that number up.
 * A slot keeps its number after the sound ends by itself, so finding it does not prove that the
 * voice still sounds. Streams add state shared with the audio thread, which has to outlive the
 * effect reading it.
 */
#include "frontend/sdl/sound.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "frontend/sdl/clip_synth.h"

namespace hm::frontend {
namespace {
constexpr int kChannels = 32;
// Clamps before scaling to the mixer's integer range, where MIX_MAX_VOLUME is 128: 0.5 gives 64
// and 1.7 gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SoundSystem> SoundSystem::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SoundSystem> s(new SoundSystem());
    Mix_AllocateChannels(kChannels);
    s->channelVoice_.assign(kChannels, 0);
    return s;
}

// Halting comes first so that no effect still reads a Stream when streams_ is cleared and no
// channel plays a chunk being freed; the chunks go before the mixer closes.
SoundSystem::~SoundSystem() {
    Mix_HaltChannel(-1);
    streams_.clear();
    for (auto& [key, chunk] : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundSystem::Clip(const std::string& name, float lengthSeconds, bool loop) {
    // Length is rounded to whole milliseconds, so 1.2501 and 1.2499 seconds share one chunk; a
    // loop and a one-shot of the same name stay apart.
    auto key = std::make_tuple(name, static_cast<int>(std::lround(lengthSeconds * 1000)), loop);
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second;
    std::vector<uint8_t> wav = EncodeWav(
        loop ? SynthesizeLoop(name, lengthSeconds) : SynthesizeClip(name, lengthSeconds), kSynthSampleRate);
    // The mixer converts the file to the device's format and keeps its own copy.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    clips_.emplace(key, chunk);  // a failure is remembered too, so it is not retried every frame
    return chunk;
}

int SoundSystem::ChannelOf(VoiceId voice) const {
    // 0 marks an empty slot in the table, so searching for it would return an idle channel.
    if (voice == 0) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

VoiceId SoundSystem::Play(const std::string& clipName, float lengthSeconds, float volume, bool loop) {
    // A loop is made once round and repeated by the mixer, so long music costs no more than a phrase.
    Mix_Chunk* chunk =
        loop ? Clip(clipName, LoopSeconds(clipName, lengthSeconds), true) : Clip(clipName, lengthSeconds);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
    Mix_Volume(channel, MixVolume(volume));
    if (paused_) Mix_Pause(channel);
    // Overwriting the slot retires the number of the sound that ended here, so its old holder can
    // no longer reach this channel.
    channelVoice_[channel] = nextVoice_++;
    return channelVoice_[channel];
}

VoiceId SoundSystem::PlayStream(Render render, float volume) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // MixStream writes int16_t samples, so a device running in another format gets no streams.
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1) return 0;
    // The channel plays any short clip; the stream's effect writes over every sample of it.
    if (!silence_) silence_ = Clip("StreamCarrier", 0.25f);
    if (!silence_) return 0;
    int channel = Mix_PlayChannel(-1, silence_, -1);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
    auto stream = std::make_unique<Stream>();
    stream->render = std::move(render);
    stream->sampleRate = rate;
    stream->channels = channels;
    SDL_LockAudio();  // the effect must not run before its state is in place
    // The mixer holds a bare pointer to the Stream; the object stays at its address when the
    // unique_ptr moves into the map.
    Mix_RegisterEffect(channel, &SoundSystem::MixStream, nullptr, stream.get());
    streams_[channel] = std::move(stream);
    SDL_UnlockAudio();
    Mix_Volume(channel, MixVolume(volume));
    if (paused_) Mix_Pause(channel);
    channelVoice_[channel] = nextVoice_++;
    return channelVoice_[channel];
}

// On the audio thread: replaces the silent chunk's samples with the stream's.
void SoundSystem::MixStream(int, void* bytes, int length, void* data) {
    auto& stream = *static_cast<Stream*>(data);
    auto* out = static_cast<int16_t*>(bytes);
    // Bytes to frames: 4096 bytes of stereo are 2048 samples, so 1024 frames.
    const int frames = length / static_cast<int>(sizeof(int16_t)) / stream.channels;
    stream.scratch.resize(static_cast<size_t>(frames));
    stream.render(stream.scratch.data(), frames, stream.sampleRate);
    for (int f = 0; f < frames; ++f) {
        auto v = static_cast<int16_t>(std::lround(std::clamp(stream.scratch[f], -1.0f, 1.0f) * 32767));
        for (int c = 0; c < stream.channels; ++c) out[f * stream.channels + c] = v;
    }
}

// Does nothing for a channel playing a clip. The effect is removed before the Stream it points to
// is destroyed.
void SoundSystem::EndStream(int channel) {
    auto it = streams_.find(channel);
    if (it == streams_.end()) return;
    Mix_UnregisterAllEffects(channel);
    streams_.erase(it);
}

void SoundSystem::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);  // once it returns, no effect of the channel runs
    EndStream(channel);
    channelVoice_[channel] = 0;
}

void SoundSystem::StopAll() {
    Mix_HaltChannel(-1);
    streams_.clear();
    // Numbers handed out earlier stop resolving, while nextVoice_ runs on so that none comes back.
    std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

// Mix_Playing also reports paused channels, so a paused voice still counts; a voice that ended by
// itself fails here even though its slot is still filled.
bool SoundSystem::Playing(VoiceId voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

int SoundSystem::ActiveVoices() const {
    int n = 0;
    for (size_t c = 0; c < channelVoice_.size(); ++c)
        if (channelVoice_[c] != 0 && Mix_Playing(static_cast<int>(c))) ++n;
    return n;
}

void SoundSystem::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SoundSystem::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixVolume(volume));
}

void SoundSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace hm::frontend
