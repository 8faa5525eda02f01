/*
 * Gives callers one shared sound manager, made on first need, and exposes its clips to the
 * registry by name.
 */
#include "gameplay/spine/sound_manager.h"

hm::Ref<SoundManager> SoundManager::instance;

SoundManager* SoundManager::Instance() {
    // The order is the remembered instance, then one already in the scene, then a new object, so a
    // second manager is not created beside a scene's own.
    if (instance) return instance.get();
    SoundManager* found = hm::FindObjectOfType<SoundManager>(true);
    if (!found) found = hm::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    instance = found;
    return found;
}

void SoundManager::Reflect(hm::ClassBuilder<SoundManager>& c) {
    c.field("instance", &instance)
        .field("ObjectiveVoice", &SoundManager::ObjectiveVoice)
        .property("Welcome", [](SoundManager& s) { return s.Welcome ? s.Welcome->name : std::string(); })
        .property("TutorialCompleted",
                  [](SoundManager& s) { return s.TutorialCompleted ? s.TutorialCompleted->name : std::string(); })
        .field("AlreadyPlayed", &SoundManager::AlreadyPlayed);
}
HM_REGISTER_CLASS(SoundManager)
