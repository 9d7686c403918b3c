// The settings panel on Heistgrid's home screen, and reduced motion on the board.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "heistgrid_fixture.h"
#include "platform/audio/null_audio_device.h"
#include "platform/services/app_settings.h"

using engine::AppSettings;
using Switch = AppSettings::Switch;
using Heistgrid::Directions;

// Walks one run through the panel in order, and later steps rely on earlier ones: music and sound
// are switched off here and must still be off after the reload at the end.
TEST_F(HeistgridFixture, TheSettingsPanelSaysEachSwitchInWordsAndActsAtOnce) {
    StartGame();
    runner->RunSeconds(0.3);
    // The cast holds only while the headless host plays through the null device, which records
    // clips instead of sounding them.
    auto& heard = static_cast<engine::NullAudioDevice&>(runner->host().audio());
    ASSERT_TRUE(heard.MusicPlaying()) << "the home screen's music";
    EXPECT_FALSE(Shown("Canvas/SettingsPopup"));
    ASSERT_TRUE(runner->TapObject("Canvas/SettingsBtn"));
    runner->RunFrames(1);
    ASSERT_TRUE(Shown("Canvas/SettingsPopup"));
    const std::string panel = "Canvas/SettingsPopup/Panel/";
    EXPECT_EQ(TextOf(panel + "SoundSwitch/Text"), "SOUND: ON");
    EXPECT_EQ(TextOf(panel + "MusicSwitch/Text"), "MUSIC: ON");
    EXPECT_EQ(TextOf(panel + "MotionSwitch/Text"), "REDUCED MOTION: OFF");
    // A null lookup means that the switch was not made at all, which is stronger than its being
    // hidden.
    EXPECT_EQ(engine().FindPath(panel + "VibrationSwitch"), nullptr) << "nothing here can vibrate";

    ASSERT_TRUE(runner->TapObject(panel + "MusicSwitch"));
    runner->RunFrames(1);
    EXPECT_EQ(TextOf(panel + "MusicSwitch/Text"), "MUSIC: OFF");
    EXPECT_EQ(ImageOf(panel + "MusicSwitch"), "sprites/ui/button_grey.svg");
    EXPECT_FALSE(heard.MusicPlaying()) << "the music goes at the press";
    ASSERT_TRUE(runner->TapObject(panel + "SoundSwitch"));
    runner->RunFrames(1);
    EXPECT_EQ(TextOf(panel + "SoundSwitch/Text"), "SOUND: OFF");
    EXPECT_FALSE(runner->host().appSettings().Get(Switch::Sound));

    // Forgets the clips heard so far, so that the check below covers just the Done and Play taps,
    // both made with sound off.
    heard.ClearPlayed();
    ASSERT_TRUE(runner->TapObject(panel + "DoneBtn"));
    ASSERT_TRUE(runner->TapObject("Canvas/PlayBtn"));
    runner->RunFrames(2);
    EXPECT_FALSE(Shown("Canvas/SettingsPopup"));
    EXPECT_TRUE(Shown("Canvas/DifficultyPanel"));
    // The message is built only when the check fails, and the list then has a front element to
    // name.
    EXPECT_TRUE(heard.Played().empty()) << "a click was heard with sound off: " << heard.Played().front().clip;

    // The back key closes the open panel, and only that; the next one asks to quit as before.
    ASSERT_TRUE(runner->TapObject("Canvas/DifficultyPanel/Panel/CloseBtn"));
    ASSERT_TRUE(runner->TapObject("Canvas/SettingsBtn"));
    runner->RunFrames(1);
    ASSERT_TRUE(Shown("Canvas/SettingsPopup"));
    runner->Key("Escape");
    runner->RunFrames(2);
    EXPECT_FALSE(Shown("Canvas/SettingsPopup"));
    EXPECT_FALSE(Shown("Canvas/QuitPopup")) << "one back press closed the panel and opened the quit question";
    runner->Key("Escape");
    runner->RunFrames(2);
    EXPECT_TRUE(Shown("Canvas/QuitPopup"));

    // The panel made on the next load shows the settings as they are.
    engine().Reload();
    // The reload is carried out as frames run, so the texts are read after them and belong to the
    // new panel.
    runner->RunFrames(2);
    EXPECT_EQ(TextOf(panel + "SoundSwitch/Text"), "SOUND: OFF");
    EXPECT_EQ(TextOf(panel + "MusicSwitch/Text"), "MUSIC: OFF");
    EXPECT_FALSE(heard.MusicPlaying());
}

// Plays the same level twice with the switch as the one difference, and compares what was sampled
// frame by frame. Motion that is decoration must drop to exactly zero, while the slide must not
// change at all.
TEST_F(HeistgridFixture, ReducedMotionStillsTheCoinAndTheHopsButTheSlideKeepsItsSpeed) {
    struct Seen {
        float coinMoves = 0;  // the coin picture's largest step away from rest
        float hop = 0;        // the sliding cop's picture's largest lift above its square
        std::vector<float> slide;  // the cop's x, frame by frame
    };
    auto watch = [&](bool reduced) {
        Seen seen;
        // A cop right of the thief, two squares off: it slides left up to the thief.
        StartPlay(Lines({"33+73+23,75,13+73,33+9"}), 1);
        // Set after StartPlay, since the settings belong to the host of the run just started, and
        // before Continue, so that the whole sampled stretch runs under it.
        runner->host().appSettings().Set(Switch::ReducedMotion, reduced);
        Continue();
        engine::Object* coin = engine().FindPath("Coin/Body");
        EXPECT_NE(coin, nullptr);
        // The loop tests the pointer too, because the EXPECT above reports a missing coin without
        // stopping.
        for (int i = 0; i < 100 && coin; ++i) {
            runner->RunFrames(1);
            // Rest is height 0 and scale 1, so both terms are distances from rest and the larger
            // one over all frames is kept.
            seen.coinMoves = std::max({seen.coinMoves, std::abs(coin->localPosition().y), std::abs(coin->localScale().x - 1)});
        }
        Character* cop = At(7, 5);
        // An ASSERT can't be used in a lambda that returns a value, so a missing cop is reported
        // here and the early return below keeps it from being dereferenced.
        EXPECT_NE(cop, nullptr);
        if (!cop) return seen;
        engine::Object* body = cop->object().FindChild("Body");
        SwipeOn(cop, Directions::left);
        for (int i = 0; i < 90; ++i) {
            runner->RunFrames(1);
            seen.slide.push_back(cop->object().position().x);
            seen.hop = std::max(seen.hop, body->localPosition().y);
        }
        // Left lowers the second coordinate: the cop goes from 75 to 74 and stops there, as the
        // thief stands on 73.
        EXPECT_EQ(At(7, 4), cop) << "the slide reached the thief";
        return seen;
    };
    const Seen moving = watch(false);
    const Seen still = watch(true);
    EXPECT_GT(moving.coinMoves, 0.01f) << "the coin bobs with full motion";
    EXPECT_EQ(still.coinMoves, 0.0f) << "the coin bobs with reduced motion";
    EXPECT_GT(moving.hop, 0.01f);
    EXPECT_EQ(still.hop, 0.0f) << "the cop hops with reduced motion";
    ASSERT_FALSE(moving.slide.empty());
    EXPECT_LT(moving.slide.back(), moving.slide.front()) << "the cop slid";
    // Compares all 90 positions for exact equality. This works because both runs advance by the
    // same simulated frames, so even a small change in speed or timing shows up.
    EXPECT_EQ(still.slide, moving.slide) << "the slide's frames differ with reduced motion";
}

// The pulse list carries on over the three starts, so the expected totals are 1 after the win, 2
// after the loss and still 2 after the win with vibration off.
TEST_F(HeistgridFixture, AWinAndALossEachVibrateOnceAndTapsNever) {
    VibratingSettings();
    // The thief below the coin: up wins in one step, down runs off the board.
    const std::string level = Lines({"33+73+23,75,13+73,33+1"});
    StartPlay(level, 1);
    Continue();
    EXPECT_TRUE(pulses().empty()) << "a tap vibrated";
    SwipeOn(Thief(), Directions::up);
    Settle();
    runner->RunSeconds(1.2);
    ASSERT_TRUE(Shown("Canvas/GameWinPopup"));
    // Comparing the whole list checks the number of pulses and the length of the pulse together.
    EXPECT_EQ(pulses(), std::vector<int>{AppSettings::kPulseMilliseconds});

    StartPlay(level, 1);
    Continue();
    SwipeOn(Thief(), Directions::down);
    runner->RunSeconds(1.2);
    ASSERT_TRUE(Shown("Canvas/GameLoosePopup"));
    EXPECT_EQ(pulses().size(), 2u);

    // Switched off before the level starts again; the win that follows repeats the first one,
    // which did vibrate.
    VibratingSettings().Set(Switch::Vibration, false);
    StartPlay(level, 1);
    Continue();
    SwipeOn(Thief(), Directions::up);
    Settle();
    runner->RunSeconds(1.2);
    EXPECT_EQ(pulses().size(), 2u) << "vibration off, and a win still vibrated";
}
