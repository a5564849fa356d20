/*
 * Times two audio paths, decoding a WMA file and mixing eight playing sounds, then reports the
 * decode speed as a multiple of real time and the mix time as a fraction of its 10 ms of output.
 * PrepareSound must run before any benchmark, because it sets the file path and sound length that
 * both benchmarks and both goals read. main calls it first, and deletes the file afterwards only
 * if it was made in the temporary folder.
 */
#include "BenchRatio.h"
#include "platform/sound/AudioMixer.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/sound/SoundDecoder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace bc::platform;

// Set once by PrepareSound; both benchmarks load this file.
std::filesystem::path g_soundPath;
// Stays 0 when decoding yields no PCM, which makes the decode goal 0 and so not met.
double g_soundSeconds = 0.0;

// A 10-second WMA made with ffmpeg when the machine has it; otherwise the
// 1-second test fixture. The figures are per second of sound either way.
void PrepareSound()
{
    auto made = std::filesystem::temp_directory_path() / "bc_audio_bench_10s.wma";
    std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi"
                          " -i 'sine=frequency=440:duration=10:sample_rate=44100' -ac 2 -c:a wmav2 -b:a 64k '"
        + made.string() + "'";
    // The first call checks that ffmpeg exists, and the && makes the conversion run only if it
    // does; either failing falls back to the fixture.
    if (std::system("command -v ffmpeg >/dev/null 2>&1") == 0 && std::system(command.c_str()) == 0)
        g_soundPath = made;
    else
        g_soundPath = std::filesystem::path(BC_SOURCE_DIR) / "tests/fixtures/sounds/tone1s.wma";
    DecodedSound sound = DecodeSoundFile(g_soundPath);
    g_soundSeconds = sound.pcm ? sound.pcm->Seconds() : 0.0;
    std::printf("decoding %s (%.2f s of sound)\n", g_soundPath.c_str(), g_soundSeconds);
}

void BM_DecodeWma(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeSoundFile(g_soundPath));
}
BENCHMARK(BM_DecodeWma)->Unit(benchmark::kMillisecond);

// 10 ms of output with eight sounds at different rates, volumes and balances.
void BM_Mix8Players10ms(benchmark::State& state)
{
    // A hundredth of a second of frames at kMixRate, which is what makes the goal below divide by
    // 0.010.
    constexpr int kFrames = kMixRate / 100;
    std::vector<std::unique_ptr<MediaPlayer>> players;
    for (int i = 0; i < 8; ++i) {
        auto& player = players.emplace_back(std::make_unique<MediaPlayer>());
        player->Load(g_soundPath);
        // For i from 0 to 7, rates run 0.75 to 1.625, volumes 0 down to -1400, and balances -4000
        // to 3000, so no two players mix alike.
        player->SetRate(0.75 + 0.125 * i);
        player->SetVolume(-200 * i);
        player->SetBalance(1000 * (i - 4));
        player->Play();
    }
    std::vector<float> out(kFrames * kMixChannels);
    std::size_t round = 0;
    for (auto _ : state) {
        AudioMixer::Instance().Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        // Every 256 rounds, which is 2.56 s of output, finished players are restarted so all eight
        // keep sounding; running ones are left alone.
        if (++round % 256 == 0) {
            for (auto& player : players) {
                if (player->IsCompleted())
                    player->Play();
            }
        }
    }
}
BENCHMARK(BM_Mix8Players10ms)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    PrepareSound();
    using bc::bench::Timings;
    // A missing timing gives 0 for the decode goal and 1.0 for the mix goal, and neither of these
    // meets its bound.
    int status = bc::bench::RunWithRatios(argc, argv,
        {
            { "decode_speed_x_realtime",
                [](const Timings& t) { return t.count("BM_DecodeWma") ? g_soundSeconds / t.at("BM_DecodeWma") : 0.0; },
                ">=", 200 },
            { "mix_8_players_fraction_of_10ms",
                [](const Timings& t) { return t.count("BM_Mix8Players10ms") ? t.at("BM_Mix8Players10ms") / 0.010 : 1.0; },
                "<", 0.01 },
        });
    std::error_code ignored;
    // Only a file in the temporary folder is removed, which is the one ffmpeg made, never the
    // source-tree fixture.
    if (g_soundPath.parent_path() == std::filesystem::temp_directory_path())
        std::filesystem::remove(g_soundPath, ignored);
    return status;
}
