/*
 * Brings the sound system in line with the runtime's audio state once a frame. Update first
 * matches voices to the audio sources, then stops voices whose source is gone, and last plays the
 * new playedClips entries that no source start accounts for. playing_ ties a source to its voice
 * between frames, and playedSeen_ marks how far the list was handled.
 */
#include "frontend/desktop/audio_bridge.h"

#include <algorithm>

namespace hm::frontend {
namespace {
// A one-shot whose clip no source carries: long enough for a click or a chime.
constexpr float kUnknownOneShotSeconds = 0.6f;
}  // namespace

void AudioBridge::Update(runtime::Runtime& runtime) {
    sound_.SetMasterVolume(runtime.audio().listenerVolume);
    sound_.SetPaused(runtime.audio().listenerPaused);

    // Names started through a source this frame also appear in playedClips; they are not one-shots.
    std::vector<std::string> startedBySources;
    std::vector<AudioSource*> sources;
    runtime.ForEachComponent(
        [&](Component* c) {
            if (auto* s = dynamic_cast<AudioSource*>(c)) sources.push_back(s);
            return true;
        },
        true);
    for (AudioSource* s : sources) {
        if (s->clip) clipLengths_[s->clip->name] = s->clip->length;
        auto it = playing_.find(s);
        bool wants = s->isPlaying() && s->isActiveAndEnabled();
        // A source started again between two frames still reports playing; the changed start time
        // is what reveals it.
        bool restarted = it != playing_.end() && it->second.startedAt != s->playStartedAt;
        // The Ref check catches a new source created at the address of a destroyed one, which
        // would otherwise inherit its voice.
        if (it != playing_.end() && (!wants || restarted || it->second.source.get() != s)) {
            sound_.Stop(it->second.voice);
            playing_.erase(it);
            it = playing_.end();
        }
        if (wants && it == playing_.end()) {
            VoiceId v = sound_.Play(s->clip->name, s->clip->length, s->volume, s->loop);
            playing_[s] = {Ref<AudioSource>(s), s->playStartedAt, v};
            startedBySources.push_back(s->clip->name);
        } else if (it != playing_.end()) {
            sound_.SetVolume(it->second.voice, s->volume);
        }
    }
    // Sources destroyed since the last frame.
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (!it->second.source) {
            sound_.Stop(it->second.voice);
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }

    const std::vector<std::string>& played = runtime.audio().playedClips;
    if (played.size() < playedSeen_) playedSeen_ = 0;  // the list was cleared
    for (size_t i = playedSeen_; i < played.size(); ++i) {
        auto own = std::find(startedBySources.begin(), startedBySources.end(), played[i]);
        if (own != startedBySources.end()) {
            // Removes a single entry per match: if a source and a one-shot both start "horn" in
            // one frame, the first entry is skipped and the second is played.
            startedBySources.erase(own);
            continue;
        }
        auto length = clipLengths_.find(played[i]);
        sound_.Play(played[i], length != clipLengths_.end() ? length->second : kUnknownOneShotSeconds, 1.0f,
                    false);
    }
    playedSeen_ = played.size();
}

}  // namespace hm::frontend
