#include "frontend/sdl/clip_synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace hm::frontend {
namespace {

constexpr float kTau = 6.28318530717958647692f;

// Keeps letters and digits in lower case, so "Air-Brake 2" becomes "airbrake2". Keywords and seed
// both use this form, so spelling variants of a name sound the same.
std::string Normalize(std::string_view name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

uint32_t Hash(std::string_view s) {  // FNV-1a
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

struct Noise {
    uint32_t state;
    float low = 0;  // the low-passed noise of the ambience
    float Next() {  // xorshift, -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to a float around zero: 2147483648 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

constexpr float kShortLoopSeconds = 4.0f;
// A loop's head is mixed with what follows its tail over this long (at most a quarter of the loop).
constexpr float kLoopBlendSeconds = 0.25f;
constexpr int kBeatsPerRound = 16;  // four chords of four beats

// Bits 4 and 5 of the seed choose 0.3, 0.35, 0.4 or 0.45 seconds per beat.
float MusicBeatSeconds(uint32_t seed) {
    return 0.3f + 0.05f * static_cast<float>((seed >> 4) % 4);
}

float NoteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// A note of a soft square-ish timbre (fundamental and odd harmonics), with attack and decay.
float Voiced(float hz, float t) {
    float p = kTau * hz * t;
    return std::sin(p) + 0.3f * std::sin(3 * p) + 0.12f * std::sin(5 * p);
}

// Volume from 0 to 1: the lower of a rising and a falling ramp, and 0 outside the note. With
// length 1, attack 0.1 and release 0.2, both t = 0.05 and t = 0.9 give 0.5. A zero attack or
// release skips that ramp and its division.
float Envelope(float t, float length, float attack, float release) {
    if (t < 0 || t > length) return 0;
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    float r = release > 0 ? std::min(1.0f, (length - t) / release) : 1.0f;
    return std::max(0.0f, std::min(a, r));
}

// Plays `notes` one after another, each `step` seconds, the last held to the end.
float Melody(std::initializer_list<int> notes, float step, float t, float length) {
    // The clamp holds the last note once the steps run out. For Buy, with a step of 0.07, t = 0.1
    // plays the second note, and from 0.14 the third lasts until the clip ends.
    int i = std::min(static_cast<int>(t / step), static_cast<int>(notes.size()) - 1);
    float start = i * step;
    float end = i + 1 < static_cast<int>(notes.size()) ? start + step : length;
    return Voiced(NoteHz(notes.begin()[i]), t - start) * Envelope(t - start, end - start, 0.01f, 0.06f) *
           std::exp(-2.0f * (t - start));
}

// One sample at time t of a clip `length` long. A loop has no start or end to fade in or out of.
float Sample(ClipRecipe recipe, float t, float length, uint32_t seed, Noise& noise, bool looped) {
    auto fade = [&](float attack, float release) {
        return looped ? 1.0f : Envelope(t, length, attack, release);
    };
    switch (recipe) {
        case ClipRecipe::Click:
            return std::sin(kTau * 1800 * t) * std::exp(-t * 90);
        case ClipRecipe::Buy:
            return 0.6f * Melody({19, 24, 31}, 0.07f, t, length);
        case ClipRecipe::Crash: {
            float n = noise.Next();
            return (0.8f * n + 0.5f * std::sin(kTau * 55 * t)) * std::exp(-t * 5);
        }
        case ClipRecipe::Horn:
            return 0.35f * (Voiced(370, t) + Voiced(466, t)) * fade(0.03f, 0.08f);
        case ClipRecipe::Gate: {
            float hz = 90 + 40 * (t / std::max(length, 0.01f));
            float motor = 0.4f * Voiced(hz, t) + 0.1f * noise.Next();
            float clunk =
                t > length - 0.15f ? std::sin(kTau * 70 * t) * std::exp(-(t - (length - 0.15f)) * 30) : 0;
            return 0.5f * motor * fade(0.05f, 0.2f) + 0.6f * clunk;
        }
        case ClipRecipe::LevelComplete:
            return 0.6f * Melody({3, 7, 10, 15, 15}, 0.14f, t, length);
        case ClipRecipe::GameOver:
            return 0.6f * Melody({-2, -3, -4, -5}, 0.3f, t, length);
        case ClipRecipe::Music: {
            // I - V - vi - IV in a key and tempo that follow the name, bass plus an arpeggio.
            int key = static_cast<int>(seed % 7) - 12;
            float beat = MusicBeatSeconds(seed);
            static const std::array<std::array<int, 3>, 4> chords{
                {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}}};
            int beatIndex = static_cast<int>(t / beat);
            float inBeat = t - beatIndex * beat;
            const auto& chord = chords[(beatIndex / 4) % 4];
            float bass = std::sin(kTau * NoteHz(key + chord[0] - 12) * t) * 0.35f;
            float arp =
                Voiced(NoteHz(key + chord[beatIndex % 3] + 12), inBeat) * std::exp(-inBeat * 6) * 0.18f;
            return (bass + arp) * fade(0.02f, 0.02f);
        }
        case ClipRecipe::Ambience: {
            // Rumbling noise: each sample leans on the last, so the hiss turns into a low hum.
            noise.low += 0.04f * (noise.Next() - noise.low);
            return 2.5f * noise.low * fade(0.3f, 0.3f);
        }
        case ClipRecipe::Voice: {
            // Syllables of a buzzing source shaped by two vowel resonances.
            static const std::array<std::array<float, 2>, 5> vowels{
                {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {440, 1020}}};
            float syllable = 0.18f;
            int s = static_cast<int>(t / syllable);
            float in = t - s * syllable;
            const auto& v = vowels[(s + seed) % vowels.size()];
            float pitch = 140 + 25 * std::sin(kTau * 0.7f * t) + static_cast<float>(seed % 40);
            float out = 0;
            for (int h = 1; h * pitch < 3500; ++h) {  // harmonics weighted by their nearness to a resonance
                float f = h * pitch;
                float w = std::exp(-std::pow((f - v[0]) / 120, 2)) +
                          0.5f * std::exp(-std::pow((f - v[1]) / 180, 2));
                out += w * std::sin(kTau * f * t) / std::sqrt(static_cast<float>(h));
            }
            return 0.5f * out * std::sin(3.14159265f * in / syllable) * fade(0.01f, 0.05f);
        }
        case ClipRecipe::AirBrake: {  // a sharp burst of air that dies away
            noise.low += (noise.Next() - noise.low) * 0.6f;
            return 0.55f * noise.low * std::exp(-t * 5.0f) * fade(0.005f, 0.05f);
        }
        case ClipRecipe::Beeper: {  // a square-ish beep for the first half
            float on = t < length * 0.5f ? 1.0f : 0.0f;
            return 0.35f * on * (std::sin(kTau * 1100 * t) > 0 ? 1.0f : -1.0f) *
                   Envelope(t, length * 0.5f, 0.003f, 0.01f);
        }
        case ClipRecipe::Tick:
            return 0.5f * std::sin(kTau * 2400 * t) * std::exp(-t * 260) +
                   0.3f * noise.Next() * std::exp(-t * 400);
        case ClipRecipe::Squeal: {  // a wavering high note over rubber noise
            float hz = 900 + 60 * std::sin(kTau * 7 * t);
            return (0.3f * std::sin(kTau * hz * t) + 0.1f * noise.Next()) * fade(0.04f, 0.15f);
        }
        case ClipRecipe::Tone: {
            float hz = NoteHz(static_cast<int>(seed % 24) - 12);
            return 0.4f * std::sin(kTau * hz * t) * fade(0.01f, std::min(0.2f, length / 2));
        }
    }
    return 0;
}

}  // namespace

ClipRecipe RecipeFor(std::string_view clipName) {
    std::string n = Normalize(clipName);
    auto has = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(),
                           [&](const char* w) { return n.find(w) != std::string::npos; });
    };
    // Spoken lines first: "TutorialCompleted" is a voice, not the fanfare.
    if (has({"voice", "speech", "narrat", "talk", "welcome", "tutorial", "objective"}))
        return ClipRecipe::Voice;
    // The first match wins, so the order of these tests matters: "GameOverMusic" is a GameOver,
    // and "GateHit" a Crash rather than a Gate.
    if (has({"over", "fail", "lose", "lost"})) return ClipRecipe::GameOver;
    if (has({"complete", "win", "success", "victory"})) return ClipRecipe::LevelComplete;
    if (has({"music", "bgm", "theme", "song", "loop"})) return ClipRecipe::Music;
    if (has({"ambien", "traffic", "street", "wind"})) return ClipRecipe::Ambience;
    if (has({"horn"})) return ClipRecipe::Horn;
    if (has({"airbrake", "hiss"})) return ClipRecipe::AirBrake;
    if (has({"beep"})) return ClipRecipe::Beeper;
    if (has({"tick", "relay"})) return ClipRecipe::Tick;
    if (has({"squeal", "skid", "tyre", "tire"})) return ClipRecipe::Squeal;
    if (has({"crash", "hit", "collision", "damage"})) return ClipRecipe::Crash;
    if (has({"gate", "barrier"})) return ClipRecipe::Gate;
    if (has({"buy", "purchase", "cash", "coin", "unlock"})) return ClipRecipe::Buy;
    if (has({"click", "tap", "button"})) return ClipRecipe::Click;
    return ClipRecipe::Tone;
}

namespace {
float ClipLength(float lengthSeconds) {
    return std::isfinite(lengthSeconds) ? std::clamp(lengthSeconds, 0.0f, 600.0f) : 1.0f;
}
size_t SampleCount(float length, int sampleRate) {
    return std::max<size_t>(1, static_cast<size_t>(length * static_cast<float>(sampleRate)));
}
// `count` samples of the recipe from its start, not yet clamped to full scale.
std::vector<float> Render(std::string_view clipName, float length, size_t count, int sampleRate,
                          bool looped) {
    ClipRecipe recipe = RecipeFor(clipName);
    uint32_t seed = Hash(Normalize(clipName));
    Noise noise{seed | 1u};
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        out[i] = Sample(recipe, t, length, seed, noise, looped);
    }
    return out;
}
void ClampToFullScale(std::vector<float>& samples) {
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
}
}  // namespace

std::vector<float> SynthesizeClip(std::string_view clipName, float lengthSeconds, int sampleRate) {
    float length = ClipLength(lengthSeconds);
    std::vector<float> out = Render(clipName, length, SampleCount(length, sampleRate), sampleRate, false);
    ClampToFullScale(out);
    return out;
}

std::vector<float> SynthesizeLoop(std::string_view clipName, float lengthSeconds, int sampleRate) {
    float length = ClipLength(lengthSeconds);
    size_t count = SampleCount(length, sampleRate);
    size_t blend =
        std::min(count / 4, static_cast<size_t>(kLoopBlendSeconds * static_cast<float>(sampleRate)));
    // The sound runs on past the loop's end; what follows the tail is blended into the head, so the
    // tail leads into the head as it led into its own continuation.
    std::vector<float> run = Render(clipName, length, count + blend, sampleRate, true);
    double headPower = 0, nextPower = 0, shared = 0;
    for (size_t i = 0; i < blend; ++i) {
        headPower += double(run[i]) * run[i];
        nextPower += double(run[count + i]) * run[count + i];
        shared += double(run[i]) * run[count + i];
    }
    // Unrelated sounds (noise) keep their power with equal-power weights; alike ones would rise by
    // up to 3 dB, so the weights are scaled by how alike the two are.
    const double likeness = headPower > 0 && nextPower > 0
                                ? std::clamp(shared / std::sqrt(headPower * nextPower), 0.0, 1.0)
                                : 0.0;
    std::vector<float> out(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t i = 0; i < blend; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(blend) * (kTau / 4);
        const double head = std::sin(x), next = std::cos(x);
        const double gain = 1 / std::sqrt(1 + 2 * likeness * head * next);
        out[i] = static_cast<float>(gain * (head * run[i] + next * run[count + i]));
    }
    ClampToFullScale(out);
    return out;
}

float LoopSeconds(std::string_view clipName, float lengthSeconds) {
    // The seed must be computed as in SynthesizeClip, or the cut would miss the beat. A beat of
    // 0.35 gives 5.6 seconds, which a 60-second clip is cut to and a 3-second clip is not.
    float natural = RecipeFor(clipName) == ClipRecipe::Music
                        ? kBeatsPerRound * MusicBeatSeconds(Hash(Normalize(clipName)))
                        : kShortLoopSeconds;
    return std::min(lengthSeconds, natural);
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        // Lowest byte first, as WAV requires: 22050 (0x5622) is written as 22 56 00 00.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
    };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    text("RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 44 bytes of header minus 8 is 36.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    // Bytes per second, then bytes per sample frame and bits per sample; all three must agree with
    // 16-bit mono.
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (float s : samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    return out;
}

}  // namespace hm::frontend
