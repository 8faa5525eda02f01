#pragma once
// The game's sounds, made here rather than shipped: each clip name picks a recipe (a click, a
// cash-register chime, a crash, a two-tone horn, a gate's motor, a fanfare, a falling "game over",
// music loops per menu screen, the hum of a street, short spoken-like voice-overs, and the truck's air
// brakes, reverse beeper, indicator tick and tyre squeal). Unknown names get a
// soft tone whose pitch follows the name, so every clip still sounds and two clips rarely sound alike.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hm::frontend {

inline constexpr int kSynthSampleRate = 22050;

enum class ClipRecipe {
    Click,
    Buy,
    Crash,
    Horn,
    Gate,
    LevelComplete,
    GameOver,
    Music,
    Ambience,
    Voice,
    AirBrake,  // the hiss of the air brakes letting go
    Beeper,    // the reverse warning beep
    Tick,      // the indicator relay's click
    Squeal,    // tyres sliding
    Tone
};

// Which recipe a clip name asks for; case and separators do not matter ("LevelComplete",
// "level_complete").
ClipRecipe RecipeFor(std::string_view clipName);

// Mono samples in -1..1, lengthSeconds long (at least one sample); the same name and length give
// the same samples. A clip played once fades in and out, so it starts and ends without a click.
std::vector<float> SynthesizeClip(std::string_view clipName, float lengthSeconds,
                                  int sampleRate = kSynthSampleRate);

// The same sound made to repeat: no fades, and its end runs on into its start without a seam, in
// level and in the wave.
std::vector<float> SynthesizeLoop(std::string_view clipName, float lengthSeconds,
                                  int sampleRate = kSynthSampleRate);

// How much of a looping clip to make: the mixer repeats it. Music repeats after its chord round
// (sixteen beats); anything else after at most a few seconds. Never longer than the clip.
float LoopSeconds(std::string_view clipName, float lengthSeconds);

// A 16-bit mono PCM WAV file image of the samples (clamped to -1..1).
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace hm::frontend
