/*
 * Times decoding a 12-megapixel JPEG built in memory against the wizard's next step on that photo.
 * That step cuts the face out along a 24-point outline, saves it as a bitmap in a temporary game
 * folder and composes it with a plain white suit picture. Both benchmarks share one encoding of
 * the photo, and main requires the next step to take at most 1.3 times as long as the decode.
 */
#include "BenchRatio.h"
#include "dialogs/wizard/PhotoCutOut.h"
#include "platform/files/GameFolder.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/PhotoFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

using namespace bc;
using namespace bc::platform;

namespace {

// A 12-megapixel camera photo: smooth light with some texture, a face in the middle.
const std::string& TwelveMegapixelJpeg()
{
    // A static initialised by a lambda, so the 4000 by 3000 picture is drawn and encoded only
    // once, on the first call, before either timed loop starts.
    static const std::string jpeg = [] {
        Surface photo(4000, 3000);
        LockedPixels pixels;
        photo.Lock(pixels);
        for (int y = 0; y < 3000; ++y) {
            Pixel* row = pixels.Row(y);
            for (int x = 0; x < 4000; ++x) {
                const int dx = x - 2000;
                const int dy = y - 1500;
                // Integer divisions trace an ellipse: at dx 950, dy 0, 902500 / 900 = 1002 lies
                // just outside, while at dx 0, dy 1250, 1562500 / 1600 = 976 lies inside, so the
                // face matches the outline's 950 by 1250 radii.
                const bool face = dx * dx / 900 + dy * dy / 1600 < 1000;
                const int grain = (x * 7 + y * 13) % 23;
                // The background brightens from left to right and from top to bottom: red runs
                // from 40 to 139 and blue from 150 to 224.
                row[x] = face ? MakePixel(230 - grain, 170 + grain / 2, 120) : MakePixel(40 + x / 40, 60 + grain, 150 + y / 40);
            }
        }
        photo.Unlock();
        return EncodeJpeg(photo, 90);
    }();
    return jpeg;
}

// The outline a parent clicks around that face: 24 points on an ellipse.
std::vector<photo::OutlineRecord> FaceOutline()
{
    std::vector<photo::OutlineRecord> outline;
    for (int i = 0; i < 24; ++i) {
        const double angle = 2 * 3.14159265 * i / 24;
        const int x = 2000 + static_cast<int>(950 * std::cos(angle));
        const int y = 1500 + static_cast<int>(1250 * std::sin(angle));
        // Each record holds its own point followed by the point before it; the first record
        // repeats its own point in both places.
        outline.push_back({ x, y, outline.empty() ? x : outline.back().x1, outline.empty() ? y : outline.back().y1 });
    }
    return outline;
}

void BM_DecodeJpeg(benchmark::State& state)
{
    const std::string& jpeg = TwelveMegapixelJpeg();
    for (auto _ : state) {
        PhotoResult read = DecodePhoto(jpeg);
        benchmark::DoNotOptimize(read.photo.Width());
    }
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Stage 2's "next" on the decoded photo: the face cut out, shrunk and written,
// and Stage 3's first composition.
void BM_WizardNext(benchmark::State& state)
{
    // Decoded once, outside the loop, so only the cut-out, the save and the composition are timed.
    const PhotoResult read = DecodePhoto(TwelveMegapixelJpeg());
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bc-wizard-bench";
    std::filesystem::create_directories(folder / "Info");
    // Makes the game path \Info\face.bmp resolve inside the temporary folder, whose Info subfolder
    // has just been created.
    SetGameFolder(folder);
    const std::vector<photo::OutlineRecord> outline = FaceOutline();
    Surface suit(64, 96);
    suit.BltColorFill(suit.Bounds(), MakePixel(255, 255, 255));
    for (auto _ : state) {
        const Surface face = photo::CutOutFace(read.photo, outline);
        SaveBitmapFile("\\Info\\face.bmp", face);
        benchmark::DoNotOptimize(photo::CompositePicture(&suit, face, 0, 0).Width());
    }
    ClearGameFolder();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WizardNext)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // The names carry the minimum time each benchmark is given.
    return bc::bench::RunWithRatios(argc, argv,
        { { "wizard_cutout_vs_decode",
            [](const bc::bench::Timings& t) {
                // Names carry the suffix that MinTime(2.0) adds, so the lookup must match them
                // exactly.
                return bc::bench::TimeRatio(t, "BM_WizardNext/min_time:2.000", "BM_DecodeJpeg/min_time:2.000");
            },
            "<=", 1.3 } });
}
