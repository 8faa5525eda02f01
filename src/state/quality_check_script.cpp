#include "state/quality_check_script.h"

#include "platform/app.h"
#include "platform/preference_store.h"

namespace {
void ApplyQuality(int preset, int textureLimit) {
    hm::QualitySettings::SetQualityPreset(preset);
    hm::QualitySettings::SetTextureLimit(textureLimit);
}
bool Within(int mb, int low, int high) {
    return mb >= low && mb <= high;
}
}  // namespace

void QualityCheckScript::ApplyChoice(int choice) {
    if (choice <= 0)
        ApplyQuality(0, 2);
    else if (choice == 1)
        ApplyQuality(2, 1);
    else
        ApplyQuality(5, 0);
}

int QualityCheckScript::CurrentChoice() {
    const int level = hm::QualitySettings::preset();
    return level <= 0 ? 0 : level <= 2 ? 1 : 2;
}

void QualityCheckScript::Start() {
    // A choice the player made in the settings outlasts the device's guess.
    if (hm::PreferenceStore::HasKey(kChoiceKey)) {
        ApplyChoice(hm::PreferenceStore::GetInt(kChoiceKey));
        return;
    }
    // Sizes the device cannot tell are negative and match no rule; the rules are tried in order,
    // so either size being small is enough for low quality.
    const int g = hm::SystemInfo::graphicsMemoryMB();
    const int s = hm::SystemInfo::systemMemoryMB();
    if (Within(g, 0, 256) || Within(s, 0, 1024))
        LowGraphics();
    else if (Within(g, 257, 512) || Within(s, 1025, 2048))
        MediumGraphics();
    else if (g > 512 || s > 2048)
        HighGraphics();
}

void QualityCheckScript::LowGraphics() {
    ApplyChoice(0);
}
void QualityCheckScript::MediumGraphics() {
    ApplyChoice(1);
}
void QualityCheckScript::HighGraphics() {
    ApplyChoice(2);
}

void QualityCheckScript::Reflect(hm::ClassBuilder<QualityCheckScript>& c) {
    c.op(HM_NAME(QualityCheckScript, LowGraphics))
        .op(HM_NAME(QualityCheckScript, MediumGraphics))
        .op(HM_NAME(QualityCheckScript, HighGraphics));
}
HM_REGISTER_CLASS(QualityCheckScript)
