// The player's settings: defaults, what is kept and read back, faults in what is stored, and the
// sound device behind the sound and music switches.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "platform/audio/null_audio_device.h"
#include "platform/audio/switched_audio_device.h"
#include "platform/core/log.h"
#include "platform/services/app_settings.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"

using namespace engine;
using Switch = AppSettings::Switch;
namespace fs = std::filesystem;

namespace {
// The store is handed back by owning pointer because AppSettings takes it over. Only whole numbers
// can be given here; a test that needs a text value calls SetString on the result before moving it
// on.
std::unique_ptr<MemoryStore> StoreWith(std::initializer_list<std::pair<const char*, int>> keys) {
    auto store = std::make_unique<MemoryStore>();
    for (const auto& [k, v] : keys) store->SetInt(k, v);
    return store;
}
}  // namespace

// Each row builds fresh settings, so no choice carries over from one row to the next. The pulse
// function is null throughout, yet vibration is still expected on by default: the switch tells the
// player's wish, not what the device can do.
TEST(AppSettings, DefaultsAreAllOnAndReducedMotionFollowsTheSystemUntilChosen) {
    struct Case {
        bool prefersReduced;
        std::initializer_list<std::pair<const char*, int>> stored;
        bool sound, music, reduced, vibration;
    };
    // Rows two and three differ only in the stored 0. With the system asking for reduced motion
    // and nothing stored the answer is true; with 0 stored it is false. A stored 0 must therefore
    // be told apart from a missing key.
    const Case cases[] = {
        {false, {}, true, true, false, true},
        {true, {}, true, true, true, true},
        // A choice once made wins over the system's wish, either way.
        {true, {{"reduced_motion", 0}}, true, true, false, true},
        {false, {{"reduced_motion", 1}, {"sound", 0}, {"music", 0}, {"vibration", 0}}, false, false, true, false},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message. The system's wish and the number of stored keys
        // together differ for each row.
        SCOPED_TRACE(std::string("prefers reduced ") + (c.prefersReduced ? "yes" : "no") + ", " + std::to_string(c.stored.size()) + " stored");
        AppSettings s(StoreWith(c.stored), "settings.db", {c.prefersReduced, nullptr});
        EXPECT_EQ(s.Get(Switch::Sound), c.sound);
        EXPECT_EQ(s.Get(Switch::Music), c.music);
        EXPECT_EQ(s.Get(Switch::ReducedMotion), c.reduced);
        EXPECT_EQ(s.Get(Switch::Vibration), c.vibration);
    }
}

TEST(AppSettings, AStoredValueThatIsNoSwitchIsNamedOnceAndTheDefaultHolds) {
    Log::SetEcho(false);
    // The error list is shared by the whole process, so it is emptied first; otherwise errors from
    // earlier tests would upset the count of two below.
    Log::Clear();
    // Two kinds of bad value: 7 is a whole number but neither 0 nor 1, and "loud" is not a number
    // at all. Both switches must fall back to on.
    auto store = StoreWith({{"sound", 7}});
    store->SetString("music", "loud");
    AppSettings s(std::move(store), "data/settings.db", {});
    EXPECT_TRUE(s.Get(Switch::Sound));
    EXPECT_TRUE(s.Get(Switch::Music));
    const auto errors = Log::Errors();
    // Stops the test here if the count is wrong, since the next lines index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("data/settings.db: key \"sound\": expected 0 or 1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("key \"music\""), std::string::npos) << errors[1];
    Log::SetEcho(true);
}

TEST(AppSettings, AChangeIsInTheFileWhenSetReturnsAndTheNextStartReadsIt) {
    std::string pattern = (fs::temp_directory_path() / "app_settings_XXXXXX").string();
    // mkdtemp writes the generated name over the X's in the string itself, so from here on pattern
    // holds the real directory.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path file = fs::path(pattern) / "settings.db";
    std::string error;
    {
        AppSettings s(SqliteStore::Open(file, error), file.string(), {});
        ASSERT_TRUE(error.empty()) << error;
        s.Set(Switch::Sound, false);
        // Nothing is stored and the system has no wish, so reduced motion starts as false and the
        // toggle must store 1.
        s.Toggle(Switch::ReducedMotion);
        // Read by another opening of the file while this one still holds it: the write is kept.
        auto other = SqliteStore::Open(file, error);
        ASSERT_TRUE(other) << error;
        // The fallback of -1 is neither switch value, so a key that was never written cannot pass
        // for "off".
        EXPECT_EQ(other->GetInt("sound", -1), 0);
        EXPECT_EQ(other->GetInt("reduced_motion", -1), 1);
    }
    // The block above has ended, so the first settings and both stores are closed and this opening
    // can only know what the file holds. Music was never set and must still give its default.
    AppSettings again(SqliteStore::Open(file, error), file.string(), {true, nullptr});
    EXPECT_FALSE(again.Get(Switch::Sound));
    EXPECT_TRUE(again.Get(Switch::Music));
    EXPECT_TRUE(again.Get(Switch::ReducedMotion));
    fs::remove_all(pattern);
}

TEST(AppSettings, AWinOrALossPulsesOnlyWhereTheDeviceVibratesAndTheSwitchIsOn) {
    // Declared before the settings because the pulse function holds a reference to it and must not
    // outlive it.
    std::vector<int> pulses;
    AppSettings phone(std::make_unique<MemoryStore>(), "settings", {false, [&](int ms) { pulses.push_back(ms); }});
    EXPECT_TRUE(phone.canVibrate());
    phone.PulseOutcome();
    // Exactly one pulse of the fixed length. The count stays at one after the second outcome,
    // which comes with the switch off.
    EXPECT_EQ(pulses, std::vector<int>{AppSettings::kPulseMilliseconds});
    phone.Set(Switch::Vibration, false);
    phone.PulseOutcome();
    EXPECT_EQ(pulses.size(), 1u);

    AppSettings desktop;
    EXPECT_FALSE(desktop.canVibrate());
    desktop.PulseOutcome();  // nothing to call, nothing happens
}

TEST(SwitchedAudio, SoundDropsClipsAndMusicResumesTheTrackThatWouldBePlaying) {
    auto inner = std::make_unique<NullAudioDevice>();
    // Ownership of the inner device moves into the switched one, so this plain pointer is kept to
    // see what really reaches the output. It is valid only while audio lives.
    NullAudioDevice* heard = inner.get();
    SwitchedAudioDevice audio(std::move(inner));
    AppSettings settings;
    // From here on a change of the sound or music switch reaches the device at once, with no
    // further call from the test.
    settings.Attach(&audio);
    // Only the addresses matter: they stand for two screens that ask for music. The values are
    // never read.
    int owner = 0, other = 0;

    audio.PlayOnce("audio/click.wav", 1);
    settings.Set(Switch::Sound, false);
    audio.PlayOnce("audio/coin.wav", 1);
    ASSERT_EQ(heard->Played().size(), 1u) << "a clip with sound off was heard";
    EXPECT_EQ(heard->Played()[0].clip, "audio/click.wav");

    audio.PlayMusic(&owner, "audio/music_loop.wav", true, 0.5f);
    EXPECT_TRUE(heard->MusicPlaying());
    settings.Set(Switch::Music, false);
    EXPECT_FALSE(heard->MusicPlaying()) << "music off stops the track at once";
    EXPECT_TRUE(audio.MusicPlaying()) << "the game still sees the track it asked for";
    EXPECT_EQ(audio.CurrentMusic(), "audio/music_loop.wav");
    // Another screen's music while off: that one comes back, at its own volume.
    audio.PlayMusic(&other, "audio/menu_loop.wav", true, 0.25f);
    EXPECT_FALSE(heard->MusicPlaying());
    audio.StopMusic(&owner);  // no longer the owner: nothing changes
    settings.Set(Switch::Music, true);
    EXPECT_EQ(heard->CurrentMusic(), "audio/menu_loop.wav");
    EXPECT_EQ(heard->MusicOwner(), &other);
    EXPECT_FLOAT_EQ(heard->MusicVolume(), 0.25f);

    // Music stopped while switched off stays stopped when switched on again.
    settings.Set(Switch::Music, false);
    audio.StopMusic(&other);
    settings.Set(Switch::Music, true);
    EXPECT_FALSE(heard->MusicPlaying());
    EXPECT_FALSE(audio.MusicPlaying());
    // Detached while both objects still exist, so the settings keep no pointer to a device that is
    // about to go.
    settings.Detach(&audio);
}
