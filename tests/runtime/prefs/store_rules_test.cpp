// The in-memory rules every reader of the store relies on, and the facade the game calls.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/preference_store.h"
#include "runtime/prefs/store.h"

namespace hm::runtime {
namespace {

struct Held {
    const char* what;
    void (*write)(PrefStore&);
    char type;  // 'i', 'f', 's', or '-' for absent
    int asInt;
    float asFloat;
    const char* asString;
    bool present;
};

// What each typed read gives for a key that is absent or holds a value of some type.
const Held kReadTable[] = {
    {"absent", [](PrefStore&) {}, '-', 0, 0.0f, "", false},
    {"int", [](PrefStore& s) { s.SetInt("k", 42); }, 'i', 42, 0.0f, "", true},
    {"float", [](PrefStore& s) { s.SetFloat("k", 0.5f); }, 'f', 0, 0.5f, "", true},
    {"string", [](PrefStore& s) { s.SetString("k", "12"); }, 's', 0, 0.0f, "12", true},
    {"int then float",
     [](PrefStore& s) {
         s.SetInt("k", 7);
         s.SetFloat("k", 2.5f);
     },
     'f', 0, 2.5f, "", true},
    {"float then string",
     [](PrefStore& s) {
         s.SetFloat("k", 1.0f);
         s.SetString("k", "x");
     },
     's', 0, 0.0f, "x", true},
    {"string then int",
     [](PrefStore& s) {
         s.SetString("k", "long enough to need the heap, surely");
         s.SetInt("k", -3);
     },
     'i', -3, 0.0f, "", true},
    {"deleted",
     [](PrefStore& s) {
         s.SetInt("k", 1);
         s.DeleteKey("k");
     },
     '-', 0, 0.0f, "", false},
    {"all deleted",
     [](PrefStore& s) {
         s.SetString("k", "x");
         s.SetInt("other", 1);
         s.DeleteAll();
     },
     '-', 0, 0.0f, "", false},
    {"empty string", [](PrefStore& s) { s.SetString("k", ""); }, 's', 0, 0.0f, "", true},
};

TEST(PrefStoreRules, TypedReadsFollowTheHeldType) {
    for (const Held& row : kReadTable) {
        SCOPED_TRACE(row.what);
        PrefStore store;
        row.write(store);
        EXPECT_EQ(store.GetInt("k"), row.asInt);
        EXPECT_EQ(store.GetFloat("k"), row.asFloat);
        EXPECT_EQ(store.GetString("k"), row.asString);
        EXPECT_EQ(store.HasKey("k"), row.present);
        EXPECT_EQ(store.Values().size(), row.present ? 1u : 0u);
        // A caller's own fallback replaces the absent value, also for a key of another type.
        EXPECT_EQ(store.GetInt("k", -9), row.type == 'i' ? row.asInt : -9);
        EXPECT_EQ(store.GetFloat("k", 0.75f), row.type == 'f' ? row.asFloat : 0.75f);
        EXPECT_EQ(store.GetString("k", "none"), row.type == 's' ? row.asString : "none");
    }
}

TEST(PrefStoreRules, KeysAreCaseSensitiveAndExact) {
    PrefStore store;
    store.SetInt("LeveL", 5);
    store.SetInt("LEVEL01", 1);
    EXPECT_EQ(store.GetInt("LeveL"), 5);
    EXPECT_FALSE(store.HasKey("LEVEL"));
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_FALSE(store.HasKey("LEVEL1"));
    EXPECT_FALSE(store.HasKey("LeveL "));
    EXPECT_EQ(store.GetInt("LEVEL01"), 1);
}

TEST(PrefStoreRules, FloatsAreComparedByBitsWhenDecidingOnAChange) {
    // 0.0 and -0.0 compare equal as floats; treating them as the same would drop the sign.
    PrefStore store;
    store.SetFloat("f", 0.0f);
    store.SetFloat("f", -0.0f);
    EXPECT_TRUE(std::signbit(store.GetFloat("f")));
}

class FacadeTest : public ::testing::Test {
  protected:
    void TearDown() override { SetCurrentPrefStore(nullptr); }
};

TEST_F(FacadeTest, ForwardsToTheInstalledStoreAndFallsBackToMemory) {
    PreferenceStore::SetInt("CASH", 100);  // no store installed yet: memory-only
    EXPECT_EQ(PreferenceStore::GetInt("CASH"), 100);

    PrefStore installed;
    SetCurrentPrefStore(&installed);
    EXPECT_FALSE(PreferenceStore::HasKey("CASH"));
    PreferenceStore::SetInt("CASH", 2000);
    PreferenceStore::SetFloat("MUSIC", 0.25f);
    PreferenceStore::SetString("PlayDate", "12/23/2026 18:00:00");
    EXPECT_EQ(installed.GetInt("CASH"), 2000);
    EXPECT_EQ(PreferenceStore::GetFloat("MUSIC"), 0.25f);
    EXPECT_EQ(PreferenceStore::GetString("PlayDate"), "12/23/2026 18:00:00");
    EXPECT_EQ(PreferenceStore::GetInt("PlayDate"), 0);

    SetCurrentPrefStore(nullptr);
    EXPECT_EQ(PreferenceStore::GetInt("CASH"), 100);
}

TEST_F(FacadeTest, ADestroyedStoreIsNoLongerUsed) {
    {
        PrefStore shortLived;
        SetCurrentPrefStore(&shortLived);
        ASSERT_EQ(CurrentPrefStore(), &shortLived);
    }
    EXPECT_NE(CurrentPrefStore(), nullptr);
    PreferenceStore::SetInt("Consent", 1);  // would write into freed memory otherwise
    EXPECT_EQ(PreferenceStore::GetInt("Consent"), 1);
}

}  // namespace
}  // namespace hm::runtime
