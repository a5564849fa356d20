#include "platform/sound/SoundCache.h"
#include "platform/sound/SoundDecoder.h"
#include "support/SoundTestSupport.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace bc::platform {
namespace {

using test::SoundFixture;

// Sign changes of one channel: twice the frequency of a pure tone per second.
int ZeroCrossings(const SoundPcm& pcm, int channel)
{
    int crossings = 0;
    for (std::size_t i = 1; i < pcm.FrameCount(); ++i) {
        bool before = pcm.samples[(i - 1) * kMixChannels + channel] >= 0;
        bool now = pcm.samples[i * kMixChannels + channel] >= 0;
        crossings += before != now;
    }
    return crossings;
}

// A file in a private temporary folder, removed with the folder.
std::filesystem::path TempFile(const test::TempGameFolder& folder, const std::string& name, const std::string& bytes)
{
    folder.Write(name, bytes);
    return folder.Root() / name;
}

std::string LittleEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

// A mono 16-bit WAV file of a tone.
std::string ToneWav(int rate, double seconds, double frequency)
{
    std::string data;
    int frames = static_cast<int>(rate * seconds);
    for (int i = 0; i < frames; ++i)
        data += LittleEndian(static_cast<std::uint16_t>(static_cast<std::int16_t>(
                                 12000 * std::sin(2 * M_PI * frequency * i / rate))), 2);
    return "RIFF" + LittleEndian(36 + data.size(), 4) + "WAVEfmt " + LittleEndian(16, 4) + LittleEndian(1, 2)
        + LittleEndian(1, 2) + LittleEndian(rate, 4) + LittleEndian(static_cast<std::uint32_t>(rate) * 2u, 4) + LittleEndian(2, 2)
        + LittleEndian(16, 2) + "data" + LittleEndian(data.size(), 4) + data;
}

TEST(SoundDecoder, DecodesWmaIntoStereoAtTheMixRate)
{
    DecodedSound sound = DecodeSoundFile(SoundFixture("tone1s.wma"));
    ASSERT_TRUE(sound.pcm) << sound.error;
    EXPECT_NEAR(sound.pcm->Seconds(), 1.0, 0.1);
    // The mono tone is on both sides, at its own pitch (440 Hz: 880 crossings a second).
    for (std::size_t i = 0; i < sound.pcm->FrameCount(); i += 97)
        ASSERT_EQ(sound.pcm->samples[2 * i], sound.pcm->samples[2 * i + 1]);
    EXPECT_NEAR(ZeroCrossings(*sound.pcm, 0) / sound.pcm->Seconds(), 880, 30);
}

TEST(SoundDecoder, ResamplesOtherRates)
{
    const test::TempGameFolder folder;
    DecodedSound sound = DecodeSoundFile(TempFile(folder, "tone22k.wav", ToneWav(22050, 0.5, 1000)));
    ASSERT_TRUE(sound.pcm) << sound.error;
    EXPECT_NEAR(sound.pcm->Seconds(), 0.5, 0.01);
    EXPECT_NEAR(ZeroCrossings(*sound.pcm, 1) / sound.pcm->Seconds(), 2000, 40);
}

TEST(SoundDecoder, TruncatedFileGivesWhatDecodes)
{
    DecodedSound sound = DecodeSoundFile(SoundFixture("truncated.wma"));
    ASSERT_TRUE(sound.pcm) << sound.error;
    EXPECT_GT(sound.pcm->Seconds(), 0.2);
    EXPECT_LT(sound.pcm->Seconds(), 0.9);
}

TEST(SoundDecoder, LongSoundsAreCut)
{
    DecodedSound sound = DecodeSoundFile(SoundFixture("tone1s.wma"), DecodeLimits { 0.25 });
    ASSERT_TRUE(sound.pcm);
    EXPECT_EQ(sound.pcm->FrameCount(), static_cast<std::size_t>(0.25 * kMixRate));
}

TEST(SoundDecoder, UnreadableFilesGiveAPlainError)
{
    struct Case {
        std::string name;
        std::string bytes; // written to a temporary file; empty: the fixture of that name
        std::string says;
    };
    // A list naming a real sound beside it, as the concatenating demuxer would follow it.
    const test::TempGameFolder folder;
    TempFile(folder, "inner.wma", test::ReadRealFile(SoundFixture("tone1s.wma")));
    const Case cases[] = {
        { "corrupt.wma", "", "not in a sound format" },
        { "missing.wma", "", "not found" },
        { "empty.wma", " ", "not in a sound format" },
        { "list.wma", "ffconcat version 1.0\nfile 'inner.wma'\n", "not in a sound format" },
        // A rate no sound has, which would make the resampler's filters gigabytes large.
        { "absurd-rate.wav", ToneWav(2'000'000'000, 1e-8, 1000), "no sound in it could be decoded" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path path
            = c.bytes.empty() ? std::filesystem::path(SoundFixture(c.name)) : TempFile(folder, c.name, c.bytes);
        DecodedSound sound = DecodeSoundFile(path);
        EXPECT_FALSE(sound.pcm);
        EXPECT_NE(sound.error.find(path.string()), std::string::npos) << sound.error;
        EXPECT_NE(sound.error.find(c.says), std::string::npos) << sound.error;
    }
}

TEST(SoundCache, PlayersOfOneFileShareOneDecodedCopy)
{
    ClearSoundCache();
    DecodedSound first = LoadSound(SoundFixture("short.wma"));
    DecodedSound second = LoadSound(SoundFixture("../sounds/short.wma"));
    ASSERT_TRUE(first.pcm);
    EXPECT_EQ(first.pcm, second.pcm);
    EXPECT_FALSE(LoadSound(SoundFixture("corrupt.wma")).pcm);
}

// However many other sounds are heard meanwhile, a sound that some player
// holds is never decoded a second time; one that nobody holds is let go once
// newer sounds have taken its place among the few kept.
TEST(SoundCache, HeldSoundsStaySharedAndOthersAreLetGo)
{
    ClearSoundCache();
    const test::TempGameFolder folder;
    auto copy = [&](int index) {
        const std::filesystem::path path = folder.Root() / (std::to_string(index) + ".wma");
        if (!std::filesystem::exists(path))
            std::filesystem::copy_file(SoundFixture("short.wma"), path);
        return path;
    };
    DecodedSound held = LoadSound(copy(0));
    ASSERT_TRUE(held.pcm);
    std::weak_ptr<const SoundPcm> dropped = LoadSound(copy(1)).pcm;
    for (int index = 2; index < 40; ++index)
        ASSERT_TRUE(LoadSound(copy(index)).pcm);
    EXPECT_EQ(LoadSound(copy(0)).pcm, held.pcm);
    EXPECT_TRUE(dropped.expired());
    ClearSoundCache();
}

} // namespace
} // namespace bc::platform
