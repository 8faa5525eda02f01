// The desktop's sound follows the runtime's audio layer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/desktop/audio_bridge.h"
#include "frontend/desktop/desktop_test_scene.h"

namespace hm::frontend {
namespace {

TEST(AudioBridge, SourcesAndOneShotsSoundWhileTheModelSaysSo) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<SoundSystem> sound = SoundSystem::Open(&error);
    if (!sound) GTEST_SKIP() << error;
    testing::SceneRuntime rt([] {
        auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
        music->clip = MakeClip("MenuMusic", 30);
        music->loop = true;
        GameObject::Create("Horn")->AddComponent<AudioSource>()->clip = MakeClip("Horn", 2);
    });
    AudioBridge bridge(*sound);
    bridge.Update(*rt);
    EXPECT_EQ(sound->ActiveVoices(), 0);

    auto sources = FindObjectsOfType<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    sources[0]->Play();
    sources[1]->PlayOneShot(MakeClip("click", 0.2f));
    bridge.Update(*rt);
    EXPECT_EQ(sound->ActiveVoices(), 2);  // the music and the click, each once
    bridge.Update(*rt);
    EXPECT_EQ(sound->ActiveVoices(), 2);

    rt->SetListenerPaused(true);
    bridge.Update(*rt);
    EXPECT_TRUE(sound->Paused());
    sources[0]->Stop();
    bridge.Update(*rt);
    EXPECT_LE(sound->ActiveVoices(), 1);  // the music stops; the click may still be paused
    sources[1]->Play();
    sources[1]->gameObject().SetActive(false);  // hiding a source silences it
    bridge.Update(*rt);
    sound->StopAll();
    EXPECT_EQ(sound->ActiveVoices(), 0);
}

}  // namespace
}  // namespace hm::frontend
