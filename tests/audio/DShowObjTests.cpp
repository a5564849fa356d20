/*
 * Tests the sound player against small sound fixtures, with time taken from a game-time scope
 * instead of the wall clock, so each Advance moves the player's position by exactly that much.
 * Load fails the test if Initialize shows any message box, and the record of shown boxes is
 * cleared before and after each test so counts start at zero. The tests pin what each control does
 * with no file, with out-of-range values, with a repeated or different path, and with files that
 * can't be played.
 */
#include "audio/DShowObj.h"
#include "platform/windows/MessageBox.h"
#include "support/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bc {
namespace {

using test::SoundFixture;

class DShowObjTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ClearShownMessageBoxes(); }
    void TearDown() override { platform::ClearShownMessageBoxes(); }

    void Load(const std::string& fixture)
    {
        m_player.Initialize(SoundFixture(fixture));
        // A load that raised a message box stops the test here and prints that box's text.
        ASSERT_TRUE(platform::ShownMessageBoxes().empty()) << platform::ShownMessageBoxes().front().text;
    }

    // Plays from the start and checks that the sound ends after `seconds` of game time, not sooner.
    void ExpectPlaysFor(double seconds)
    {
        m_player.Play();
        // Checks 10 ms before the end, then 10 ms past it.
        m_time.Advance(seconds - 0.01);
        EXPECT_TRUE(m_player.StillPlaying(0));
        m_time.Advance(0.02);
        EXPECT_FALSE(m_player.StillPlaying(0));
    }

    test::GameTimeScope m_time;
    DShowObj m_player;
};

TEST_F(DShowObjTest, WithoutAFileEverythingIsQuiet)
{
    // With no Initialize every control is accepted, and every query gives zero.
    m_player.Play();
    m_player.SetVolume(-100);
    m_player.SetRate(2.0);
    m_player.SeekSound(1.0);
    EXPECT_FALSE(m_player.StillPlaying(0));
    EXPECT_EQ(m_player.GetRate(), 0.0);
    EXPECT_EQ(m_player.GetVolume(), 0);
    EXPECT_EQ(m_player.GetPosition(), 0.0);
    EXPECT_EQ(m_player.GetDuration(), 0.0);
}

TEST_F(DShowObjTest, PlaysToItsEndWithGameTime)
{
    Load("tone1s.wma");
    EXPECT_NEAR(m_player.GetDuration(), 1.0, 0.1);
    EXPECT_EQ(m_player.GetRate(), 1.0);
    EXPECT_TRUE(m_player.StillPlaying(0)); // loaded, not yet played to the end
    m_player.Play();
    m_time.Advance(0.5);
    EXPECT_NEAR(m_player.GetPosition(), 0.5, 1e-6);
    EXPECT_TRUE(m_player.StillPlaying(0));
    m_time.Advance(1.0);
    EXPECT_FALSE(m_player.StillPlaying(0));
    // Once finished, the position is held at the duration.
    EXPECT_EQ(m_player.GetPosition(), m_player.GetDuration());
    m_time.Advance(1.0);
    EXPECT_FALSE(m_player.StillPlaying(0)); // stays completed

    // Stopping counts as not finished again and rewinds to 0, where the position stays as time
    // passes.
    m_player.StopSound();
    EXPECT_TRUE(m_player.StillPlaying(0));
    EXPECT_EQ(m_player.GetPosition(), 0.0);
    m_time.Advance(0.5);
    EXPECT_EQ(m_player.GetPosition(), 0.0);

    m_player.Play();
    m_time.Advance(0.25);
    m_player.Play(); // again from the start
    EXPECT_EQ(m_player.GetPosition(), 0.0);
}

TEST_F(DShowObjTest, PauseHoldsThePositionAndPlayStartsOver)
{
    Load("tone1s.wma");
    m_player.Play();
    m_time.Advance(0.3);
    // While paused, game time doesn't move the position, and the sound still counts as playing.
    m_player.Pause();
    m_time.Advance(2.0);
    EXPECT_NEAR(m_player.GetPosition(), 0.3, 1e-6);
    EXPECT_TRUE(m_player.StillPlaying(0));
    m_player.Play();
    EXPECT_EQ(m_player.GetPosition(), 0.0);
}

TEST_F(DShowObjTest, RateTwoEndsInHalfTheTime)
{
    Load("tone1s.wma");
    m_player.SetRate(2.0);
    // For a 1 s sound this checks that the end falls between 0.49 s and 0.51 s of game time.
    ExpectPlaysFor(m_player.GetDuration() / 2);
}

TEST_F(DShowObjTest, SettingsAreClamped)
{
    Load("tone1s.wma");
    double duration = m_player.GetDuration();
    struct Case {
        double rate;
        double expectedRate;
        std::int32_t volume, expectedVolume, balance, expectedBalance;
    };
    // Each row sets all three values at once. The rate is raised to at least 0.1, the volume is
    // held in -10000..0, and the balance in -10000..10000.
    const Case cases[] = {
        { 0.0, 0.1, 500, 0, 20000, 10000 },
        { -1.0, 0.1, -20000, -10000, -20000, -10000 },
        { 1.5, 1.5, -2500, -2500, 300, 300 },
    };
    for (const Case& c : cases) {
        m_player.SetRate(c.rate);
        m_player.SetVolume(c.volume);
        m_player.SetBalance(c.balance);
        EXPECT_EQ(m_player.GetRate(), c.expectedRate);
        EXPECT_EQ(m_player.GetVolume(), c.expectedVolume);
        EXPECT_EQ(m_player.GetBalance(), c.expectedBalance);
    }

    // SeekSound and SetPosition both clamp the position to 0..duration.
    m_player.SetPosition(0.4);
    m_player.SeekSound(-1.0);
    EXPECT_EQ(m_player.GetPosition(), 0.0);
    m_player.SeekSound(0.25);
    EXPECT_NEAR(m_player.GetPosition(), 0.25, 1e-6);
    m_player.SeekSound(10.0);
    EXPECT_EQ(m_player.GetPosition(), duration);
    m_player.SetPosition(-3.0);
    EXPECT_EQ(m_player.GetPosition(), 0.0);
    m_player.SetPosition(duration + 3.0);
    EXPECT_EQ(m_player.GetPosition(), duration);
}

TEST_F(DShowObjTest, TheSameFileIsNotLoadedAgainButAnotherStartsFresh)
{
    Load("tone1s.wma");
    m_player.SetVolume(-500);
    m_player.Play();
    m_time.Advance(0.3);
    std::string upper = SoundFixture("tone1s.wma");
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    // Paths are compared regardless of letter case, so this call keeps the position of 0.3 and the
    // volume of -500.
    m_player.Initialize(upper); // the same path but for letter case
    EXPECT_NEAR(m_player.GetPosition(), 0.3, 1e-6);
    EXPECT_EQ(m_player.GetVolume(), -500);

    // A different file resets the position and volume, and counts as not finished.
    Load("short.wma");
    EXPECT_NEAR(m_player.GetDuration(), 0.5, 0.1);
    EXPECT_EQ(m_player.GetPosition(), 0.0);
    EXPECT_EQ(m_player.GetVolume(), 0);
    EXPECT_TRUE(m_player.StillPlaying(0));
}

TEST_F(DShowObjTest, UnplayableFilesShowOneMessageAndAreNotRetried)
{
    for (const char* name : { "corrupt.wma", "missing.wma" }) {
        SCOPED_TRACE(name);
        platform::ClearShownMessageBoxes();
        std::string path = SoundFixture(name);
        // Two loads and a play of the same bad path give a single box, and that box names the
        // path.
        m_player.Initialize(path);
        m_player.Initialize(path);
        m_player.Play();
        const auto& shown = platform::ShownMessageBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Tollyvane");
        EXPECT_NE(shown[0].text.find(path), std::string::npos) << shown[0].text;
        // The player is there but has nothing to play: it ends at once.
        EXPECT_FALSE(m_player.StillPlaying(0));
        EXPECT_EQ(m_player.GetRate(), 1.0);
    }
    platform::ClearShownMessageBoxes();
    Load("short.wma");
    m_player.Initialize(SoundFixture("corrupt.wma"));
    EXPECT_EQ(platform::ShownMessageBoxes().size(), 1u); // another file in between: tried again
}

TEST_F(DShowObjTest, TruncatedFilePlaysWhatDecodes)
{
    Load("truncated.wma");
    double duration = m_player.GetDuration();
    // Only the part that decodes counts toward the duration, so it lies between 0.2 s and 0.9 s.
    EXPECT_GT(duration, 0.2);
    EXPECT_LT(duration, 0.9);
    ExpectPlaysFor(duration);
}

TEST_F(DShowObjTest, RemoveEmptiesThePlayer)
{
    Load("short.wma");
    m_player.Play();
    // Remove unloads the file, so nothing plays and the duration is 0.
    m_player.Remove();
    EXPECT_FALSE(m_player.StillPlaying(0));
    EXPECT_EQ(m_player.GetDuration(), 0.0);
    Load("short.wma"); // loads again after Remove
    EXPECT_NEAR(m_player.GetDuration(), 0.5, 0.1);
}

} // namespace
} // namespace bc
