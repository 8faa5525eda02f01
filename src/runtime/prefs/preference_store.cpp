/*
 * Forwards each preference call to the store that CurrentPrefStore returns at that moment. Nothing
 * is cached, so installing another store takes effect with the next call; with none installed, the
 * calls share a store that lives in memory and saves nothing.
 */
#include "platform/preference_store.h"

#include "runtime/prefs/store.h"

namespace hm {

using runtime::CurrentPrefStore;

int PreferenceStore::GetInt(std::string_view key) {
    return CurrentPrefStore()->GetInt(key);
}
float PreferenceStore::GetFloat(std::string_view key) {
    return CurrentPrefStore()->GetFloat(key);
}
std::string PreferenceStore::GetString(std::string_view key) {
    return CurrentPrefStore()->GetString(key);
}
bool PreferenceStore::HasKey(std::string_view key) {
    return CurrentPrefStore()->HasKey(key);
}
void PreferenceStore::SetInt(std::string_view key, int value) {
    CurrentPrefStore()->SetInt(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    CurrentPrefStore()->SetFloat(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    CurrentPrefStore()->SetString(key, value);
}

}  // namespace hm
