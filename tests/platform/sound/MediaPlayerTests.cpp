/*
 * Plays the tone1s.wma fixture through MediaPlayer and reads the output from AudioMixer, whose Mix
 * fills interleaved stereo floats. The fixture measures the source's own peak, so volume, balance
 * and summing are checked as fractions of it. Rate is checked by counting zero crossings and
 * reading Position. Other cases cover: positions following game time rather than a swapped-in
 * clock's absolute time, a dummy SDL audio driver giving silent output that still keeps time,
 * which paths ResolveMediaFile accepts, and Play with nothing or a corrupt file loaded.
 */
#include "platform/sound/AudioMixer.h"
#include "platform/sound/AudioOutput.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/sound/SoundCache.h"
#include "support/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bc::platform {
namespace {

using test::SoundFixture;

struct Mixed {
    std::vector<float> samples;

    // Samples interleave two channels, so channel 0 is left at even indexes and channel 1 is right
    // at odd ones.
    float Peak(int channel) const
    {
        float peak = 0;
        for (std::size_t i = channel; i < samples.size(); i += 2)
            peak = std::max(peak, std::abs(samples[i]));
        return peak;
    }
    int ZeroCrossings(int channel) const
    {
        int crossings = 0;
        // Starting at channel + 2 compares each sample with the previous one on the same channel;
        // each sign change counts as one crossing.
        for (std::size_t i = channel + 2; i < samples.size(); i += 2)
            crossings += (samples[i - 2] >= 0) != (samples[i] >= 0);
        return crossings;
    }
};

Mixed Mix(int frames)
{
    Mixed mixed { std::vector<float>(2 * frames) };
    AudioMixer::Instance().Mix(mixed.samples.data(), frames);
    return mixed;
}

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Load returns false on success, as the corrupt-file case, which expects true, confirms.
        ASSERT_FALSE(m_player.Load(SoundFixture("tone1s.wma")));
        DecodedSound sound = LoadSound(SoundFixture("tone1s.wma"));
        // Decoded 16-bit samples are scaled by 1/32768 so the peak is comparable with the mixed
        // floats.
        for (std::int16_t sample : sound.pcm->samples)
            m_sourcePeak = std::max(m_sourcePeak, std::abs(sample / 32768.0f));
    }

    test::GameTimeScope m_time;
    MediaPlayer m_player;
    float m_sourcePeak = 0;
};

TEST_F(MediaPlayerTest, VolumeAndBalanceScaleTheSides)
{
    struct Case {
        std::int32_t volume, balance;
        float left, right; // fractions of the source's level
    };
    // Volume and balance are in hundredths of a decibel: -600 is -6 dB, about 0.501. Balance 2000
    // takes 20 dB (a factor of 0.1) from the left, and -2000 takes it from the right. -10000 is
    // silent.
    const Case cases[] = {
        { 0, 0, 1.0f, 1.0f },
        { -600, 0, 0.501f, 0.501f },     // -6 dB
        { 0, 2000, 0.1f, 1.0f },         // right: the left side loses 20 dB
        { -600, -2000, 0.501f, 0.0501f },
        { -10000, 0, 0.0f, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.balance);
        m_player.SetVolume(c.volume);
        m_player.SetBalance(c.balance);
        m_player.Play();
        Mixed mixed = Mix(4410);
        EXPECT_NEAR(mixed.Peak(0), c.left * m_sourcePeak, 0.01f * m_sourcePeak);
        EXPECT_NEAR(mixed.Peak(1), c.right * m_sourcePeak, 0.01f * m_sourcePeak);
    }
}

TEST_F(MediaPlayerTest, RateStepsThroughTheSound)
{
    // 0.1 s of output at normal speed holds 44 cycles of the 440 Hz tone.
    for (double rate : { 0.5, 1.0, 2.0 }) {
        SCOPED_TRACE(rate);
        m_player.SetRate(rate);
        m_player.Play();
        Mixed mixed = Mix(kMixRate / 10);
        EXPECT_NEAR(mixed.ZeroCrossings(0), 88 * rate, 3);
        EXPECT_NEAR(m_player.Position(), 0.1 * rate, 1e-6);
        EXPECT_FALSE(m_player.IsCompleted());
    }
}

TEST_F(MediaPlayerTest, PlayersAddUpAndMixingCompletes)
{
    MediaPlayer second;
    ASSERT_FALSE(second.Load(SoundFixture("tone1s.wma")));
    m_player.Play();
    second.Play();
    // Two players on the same sound add together, doubling the peak.
    EXPECT_NEAR(Mix(4410).Peak(0), 2 * m_sourcePeak, 0.02f * m_sourcePeak);

    // Mixing the full duration runs both players to the end. After that Position equals Duration
    // and further mixing is silent.
    Mix(static_cast<int>(m_player.Duration() * kMixRate));
    EXPECT_TRUE(m_player.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(m_player.Position(), m_player.Duration());
    EXPECT_EQ(Mix(64).Peak(0), 0.0f);
}

TEST_F(MediaPlayerTest, ASwappedClockDoesNotMoveSounds)
{
    m_player.Play();
    m_time.Advance(0.25);
    EXPECT_NEAR(m_player.Position(), 0.25, 1e-6);
    {
        VirtualClock later;
        later.SetNowMs(60000);
        // Installing a clock already at 60000 ms does not make the position jump; only the 100 ms
        // it then advances is added.
        SetGameClock(&later);
        EXPECT_NEAR(m_player.Position(), 0.25, 1e-6);
        later.SetNowMs(60100);
        EXPECT_NEAR(m_player.Position(), 0.35, 1e-6);
        SetGameClock(nullptr);
    }
}

TEST_F(MediaPlayerTest, WithoutADeviceTheOutputIsSilentAndKeepsTime)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // With the dummy driver no device plays, so StartAudioOutput reports Silent, yet positions
    // still follow the game time that m_time advances.
    EXPECT_EQ(StartAudioOutput(), AudioOutput::Silent);
    EXPECT_EQ(CurrentAudioOutput(), AudioOutput::Silent);
    m_player.Play();
    m_time.Advance(0.5);
    EXPECT_NEAR(m_player.Position(), 0.5, 1e-6);
    StopAudioOutput();
}

TEST(MediaPlayer, RealPathsAreTakenOnlyAsAbsolutePathsThatDoNotClimb)
{
    std::string fixture = SoundFixture("short.wma");
    // An existing absolute path comes back unchanged. A path containing .., a path to a missing
    // file, and a relative path all give nothing.
    EXPECT_EQ(ResolveMediaFile(fixture), std::filesystem::path(fixture));
    EXPECT_FALSE(ResolveMediaFile(SoundFixture("../sounds/short.wma")));
    EXPECT_FALSE(ResolveMediaFile(SoundFixture("missing.wma")));
    EXPECT_FALSE(ResolveMediaFile(std::filesystem::relative(fixture).string()));
}

TEST(MediaPlayer, WithNothingLoadedPlayEndsAtOnce)
{
    test::GameTimeScope time;
    MediaPlayer player;
    EXPECT_FALSE(player.IsCompleted());
    player.Play();
    // With nothing loaded, Play completes at once and Duration is 0. A corrupt file fails to load
    // and behaves the same way.
    EXPECT_TRUE(player.IsCompleted());
    EXPECT_EQ(player.Duration(), 0.0);
    EXPECT_TRUE(player.Load(SoundFixture("corrupt.wma")));
    player.Play();
    EXPECT_TRUE(player.IsCompleted());
}

} // namespace
} // namespace bc::platform
