/*
 * Playback is kept as a timestamp: starting a source stores the unscaled time and reports the
 * clip's name to the runtime, and isPlaying works out the rest from the clip's length when asked.
 * Enabling can start a source and disabling stops it. The listener's volume and pause are held by
 * the runtime, so they belong to no component.
 */
#include "platform/audio.h"

#include "platform/reflect.h"
#include "runtime/core/runtime.h"

namespace hm {
namespace {
runtime::Runtime& RT() {
    return runtime::Runtime::Current();
}
}  // namespace

ClipRef MakeClip(std::string name, float lengthSeconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = lengthSeconds;
    return c;
}

void AudioSource::Play() {
    if (!clip) return;
    playStartedAt = RT().time().unscaledTime;
    RT().RecordPlayedClip(clip->name);
}
void AudioSource::Stop() {
    // Negative means stopped; isPlaying tests for it first.
    playStartedAt = -1;
}
void AudioSource::PlayOneShot(const ClipRef& oneShot, float) {
    if (oneShot) RT().RecordPlayedClip(oneShot->name);
}
bool AudioSource::isPlaying() const {
    if (playStartedAt < 0 || !clip) return false;
    if (loop) return true;
    // A 2 s clip started at 10 reads as playing until 12, even while the time scale is 0.
    return RT().time().unscaledTime - playStartedAt < clip->length;
}
void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Reflect(ClassBuilder<AudioSource>& c) {
    c.field(HM_NAME(AudioSource, volume))
        .field(HM_NAME(AudioSource, loop))
        .property("isPlaying", [](AudioSource& s) { return s.isPlaying(); })
        .property("clip", [](AudioSource& s) { return s.clip ? s.clip->name : std::string(); });
}
HM_REGISTER_CLASS(AudioSource)

float AudioListener::volume() {
    return RT().audio().listenerVolume;
}
void AudioListener::SetVolume(float v) {
    RT().SetListenerVolume(v);
}
bool AudioListener::pause() {
    return RT().audio().listenerPaused;
}
void AudioListener::SetPause(bool p) {
    RT().SetListenerPaused(p);
}

}  // namespace hm
