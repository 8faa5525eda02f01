/*
 * Keeps sound playback as bookkeeping on the current runtime. Starting a clip adds its name to the
 * runtime's playedClips list, and a source remembers only when it started, with a negative time
 * meaning stopped. Whether it still plays is worked out from that time when asked. One-shots go
 * into the same list but leave the source's own state alone.
 */
#include "platform/audio.h"

#include "engine/core/runtime.h"
#include "platform/reflect.h"

namespace hm {
namespace {
engine::Runtime& RT() { return engine::Runtime::Current(); }
}

ClipRef MakeClip(std::string name, float lengthSeconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = lengthSeconds;
    return c;
}

void AudioSource::Play() {
    if (!clip) return;
    playStartedAt = RT().unscaledTime;
    RT().playedClips.push_back(clip->name);
}
void AudioSource::Stop() { playStartedAt = -1; }
void AudioSource::PlayOneShot(const ClipRef& oneShot, float) {
    if (oneShot) RT().playedClips.push_back(oneShot->name);
}
bool AudioSource::isPlaying() const {
    if (playStartedAt < 0 || !clip) return false;
    if (loop) return true;
    // Nothing resets the start time when a clip runs out. A 2 s clip started at 10 reads as
    // playing at 11.9 and as finished from 12 on.
    return RT().unscaledTime - playStartedAt < clip->length;
}
void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Reflect(ClassBuilder<AudioSource>& c) {
    c.field(HM_NAME(AudioSource, volume))
        .field(HM_NAME(AudioSource, loop))
        .property("isPlaying", [](AudioSource& s) { return s.isPlaying(); })
        .property("clip", [](AudioSource& s) { return s.clip ? s.clip->name : std::string(); });
}
HM_REGISTER_CLASS(AudioSource)

float AudioListener::volume() { return RT().listenerVolume; }
void AudioListener::SetVolume(float v) { RT().listenerVolume = v < 0 ? 0 : (v > 1 ? 1 : v); }
bool AudioListener::pause() { return RT().listenerPaused; }
void AudioListener::SetPause(bool p) { RT().listenerPaused = p; }

}  // namespace hm
