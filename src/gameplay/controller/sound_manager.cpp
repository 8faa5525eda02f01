/*
 * Gives out the shared voice-over holder, finding or creating it on first request, and registers
 * its fields.
 */
#include "gameplay/controller/sound_manager.h"

#include "gameplay/controller/single_instance.h"

hm::Ref<SoundManager> SoundManager::instance;

SoundManager* SoundManager::Instance() {
    return FindOrCreate(instance, "SoundManager");
}

void SoundManager::Reflect(hm::ClassBuilder<SoundManager>& c) {
    // The two clips are exposed by name instead of by reference; an unset clip reads as an empty
    // string.
    c.field(HM_NAME(SoundManager, instance))
        .field(HM_NAME(SoundManager, ObjectiveVoice))
        .property("Welcome", [](SoundManager& s) { return s.Welcome ? s.Welcome->name : std::string(); })
        .property(
            "TutorialCompleted",
            [](SoundManager& s) { return s.TutorialCompleted ? s.TutorialCompleted->name : std::string(); })
        .field(HM_NAME(SoundManager, AlreadyPlayed));
}
HM_REGISTER_CLASS(SoundManager)
