// The synthesised clips, their WAV form, and voices through the mixer on SDL's silent audio driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "frontend/sdl/clip_synth.h"
#include "frontend/sdl/sound.h"

namespace hm::frontend {
namespace {

// Takes sound from a clip's name to a playing voice: the name picks a recipe, the recipe is
// rendered to float samples, and those can be packed as a WAV. The clip tests are plain
// calculations that need no audio device. The SoundSystem tests open SDL's dummy driver, play
// clips and callback streams, and refer to them by voice numbers that must stay valid to ask about
// after a voice has stopped.
TEST(ClipSynth, NamesPickTheirRecipe) {
    const std::pair<const char*, ClipRecipe> cases[] = {
        {"ButtonClick", ClipRecipe::Click},
        {"buy", ClipRecipe::Buy},
        {"Crash_01", ClipRecipe::Crash},
        {"TruckHorn", ClipRecipe::Horn},
        {"gate", ClipRecipe::Gate},
        {"Level Complete", ClipRecipe::LevelComplete},
        {"game_over", ClipRecipe::GameOver},
        {"MenuMusic", ClipRecipe::Music},
        {"VoiceOver_Level1", ClipRecipe::Voice},
        {"engine", ClipRecipe::Tone},
        {"Over", ClipRecipe::GameOver},
        {"Welcome", ClipRecipe::Voice},
        {"TutorialCompleted", ClipRecipe::Voice},  // a spoken line, not the fanfare
        {"LevelAmbience", ClipRecipe::Ambience},
        {"AirBrake", ClipRecipe::AirBrake},
        {"ReverseBeep", ClipRecipe::Beeper},
        {"IndicatorTick", ClipRecipe::Tick},
        {"TyreSqueal", ClipRecipe::Squeal},
    };
    // Case does not matter and a match may sit inside a longer name. Some matches outrank others:
    // "VoiceOver_Level1" holds "Over", which alone means GameOver, but is still a Voice.
    for (auto [name, recipe] : cases) EXPECT_EQ(RecipeFor(name), recipe) << name;
}

TEST(ClipSynth, EveryRecipeSoundsForItsLengthWithinFullScale) {
    for (const char* name : {"click", "buy", "crash", "horn", "gate", "levelcomplete", "gameover", "music",
                             "voice", "ambience", "something else"}) {
        SCOPED_TRACE(name);
        std::vector<float> s = SynthesizeClip(name, 0.5f, 8000);
        // Half a second at 8000 samples a second.
        ASSERT_EQ(s.size(), 4000u);
        double energy = 0;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_LE(std::abs(v), 1.0f);
            energy += v * v;
        }
        // A mean square of 1e-4 is an RMS level of 0.01, one hundredth of full scale.
        EXPECT_GT(energy / s.size(), 1e-4) << "silent";
        EXPECT_EQ(s, SynthesizeClip(name, 0.5f, 8000));  // the same every run
    }
    // A zero length still gives one sample rather than an empty buffer, and a length that is not a
    // number falls back to one second.
    EXPECT_EQ(SynthesizeClip("click", 0, 8000).size(), 1u);
    EXPECT_EQ(SynthesizeClip("click", NAN, 8000).size(), 8000u);
    std::vector<float> loop = SynthesizeClip("MenuMusic", 4, 8000);  // a loop joins without a click
    EXPECT_LT(std::abs(loop.front()), 0.01f);
    EXPECT_LT(std::abs(loop.back()), 0.01f);
}

TEST(ClipSynth, LoopsAreMadeOnceRound) {
    float music = LoopSeconds("GameplayMusic", 120);
    EXPECT_GE(music, 16 * 0.3f);  // sixteen beats of 0.3 to 0.45 s
    EXPECT_LE(music, 16 * 0.45f);
    EXPECT_EQ(LoopSeconds("LevelAmbience", 30), 4.0f);
    EXPECT_EQ(LoopSeconds("MenuMusic", 2), 2.0f);  // never longer than the clip
}

// The street's hum repeats every four seconds without a seam: it used to fade out and in at the
// join, 4-5 dB down for a third of a second. Neither its level nor its wave may show the join.
TEST(ClipSynth, ALoopRunsOnIntoItsStartWithoutADip) {
    const int rate = kSynthSampleRate;
    const float seconds = LoopSeconds("LevelAmbience", 30);
    std::vector<float> loop = SynthesizeLoop("LevelAmbience", seconds, rate);
    ASSERT_EQ(loop.size(), static_cast<size_t>(seconds * rate));
    float largestStep = 0;
    for (size_t i = 1; i < loop.size(); ++i)
        largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
    EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep)
        << "the join is no larger a step than any other";

    // Three times round, as the mixer plays it; the level around each join against the loop's own.
    std::vector<float> played;
    for (int round = 0; round < 3; ++round) played.insert(played.end(), loop.begin(), loop.end());
    auto powerOf = [](const std::vector<float>& s, size_t from, size_t count) {
        double sum = 0;
        for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
        return sum / static_cast<double>(count);
    };
    const size_t window = static_cast<size_t>(0.3 * rate);
    const double level = powerOf(loop, 0, loop.size());
    for (size_t join : {loop.size(), 2 * loop.size()})
        EXPECT_GT(10 * std::log10(powerOf(played, join - window / 2, window) / level), -1.5) << "at " << join;
}

TEST(ClipSynth, WavHeaderDescribesTheSamples) {
    std::vector<uint8_t> wav = EncodeWav({0.0f, 1.0f, -1.0f, 2.0f}, 22050);
    // A 44-byte header, then four samples of two bytes.
    ASSERT_EQ(wav.size(), 44u + 8);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
    auto u32 = [&](size_t at) {
        // The top byte is widened to unsigned first, because shifting it by 24 as an int could
        // reach the sign bit.
        return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | uint32_t(wav[at + 3]) << 24;
    };
    auto s16 = [&](size_t at) { return static_cast<int16_t>(wav[at] | wav[at + 1] << 8); };
    // The RIFF size leaves out the first eight bytes of the file: 52 - 8 = 44.
    EXPECT_EQ(u32(4), 36u + 8);
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(40), 8u);
    EXPECT_EQ(s16(46), 32767);
    // Samples start at byte 44, so this is the third. Scaling is by 32767 both ways, and -32768 is
    // not produced for -1.
    EXPECT_EQ(s16(48), -32767);
    EXPECT_EQ(s16(50), 32767);  // out of range is clamped, not wrapped
}

class SoundSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before Open, as SDL looks at this variable when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        sound_ = SoundSystem::Open(&error);
        // Skipping in SetUp also skips the test body, so no test goes on with a null sound_.
        if (!sound_) GTEST_SKIP() << error;
    }
    std::unique_ptr<SoundSystem> sound_;
};

TEST_F(SoundSystemTest, VoicesPlayStopAndAreNeverReused) {
    VoiceId horn = sound_->Play("horn", 1.0f, 1.0f, false);
    VoiceId music = sound_->Play("music", 2.0f, 0.5f, true);
    ASSERT_NE(horn, 0u);
    ASSERT_NE(music, horn);
    EXPECT_TRUE(sound_->Playing(horn));
    sound_->Stop(horn);
    EXPECT_FALSE(sound_->Playing(horn));
    VoiceId click = sound_->Play("click", 0.1f, 1.0f, false);
    EXPECT_NE(click, horn);  // likely the same channel, but a new number
    sound_->Stop(horn);      // stopping an old number leaves the new sound alone
    EXPECT_TRUE(sound_->Playing(click));
    sound_->SetPaused(true);
    EXPECT_TRUE(sound_->Playing(music));  // paused voices keep their place
    sound_->StopAll();
    EXPECT_FALSE(sound_->Playing(music));
    // Zero stands for no voice, so asking about it must be harmless.
    EXPECT_FALSE(sound_->Playing(0));
}

// A stream's samples are made on the audio thread while it plays, and never after it stops.
TEST_F(SoundSystemTest, AStreamRendersWhileItPlaysAndStopsForGood) {
    // Atomic because the audio thread counts while the test reads. The callback holds its own
    // shared pointer, so the counter lives as long as the callback does.
    auto calls = std::make_shared<std::atomic<int>>(0);
    VoiceId engine = sound_->PlayStream(
        [calls](float* out, int count, int) {
            for (int i = 0; i < count; ++i) out[i] = 0.1f;
            ++*calls;
        },
        0.8f);
    ASSERT_NE(engine, 0u);
    EXPECT_TRUE(sound_->Playing(engine));
    // Gives the audio thread up to 200 * 5 ms = 1 second to make its first call, and moves on as
    // soon as it has.
    for (int wait = 0; wait < 200 && calls->load() == 0; ++wait) SDL_Delay(5);
    EXPECT_GT(calls->load(), 0);
    sound_->Stop(engine);
    EXPECT_FALSE(sound_->Playing(engine));
    const int after = calls->load();
    // Time for a late callback to show itself. The count was read after Stop returned, so a render
    // still finishing then would fail the test.
    SDL_Delay(60);
    EXPECT_EQ(calls->load(), after);
}

}  // namespace
}  // namespace hm::frontend
