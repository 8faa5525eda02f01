#pragma once
// Sound clips, audio sources and the global listener.
#include <memory>
#include <string>

#include "platform/object.h"

namespace hm {

struct AudioClip {
    std::string name;
    float length = 1.0f;  // seconds
};
using ClipRef = std::shared_ptr<const AudioClip>;
ClipRef MakeClip(std::string name, float lengthSeconds = 1.0f);

class AudioSource : public Component {
  public:
    ClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;  // plays whenever the source becomes enabled

    void Play();
    void Stop();
    void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(ClassBuilder<AudioSource>& c);

    // Internal: set by the runtime.
    double playStartedAt = -1;  // unscaled time of the last Play
};

class AudioListener {
  public:
    static float volume();
    static void SetVolume(float v);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace hm
