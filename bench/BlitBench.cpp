#include "BenchRatio.h"
#include "platform/pictures/PixelRows.h"
#include "platform/pictures/Surface.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace bc::platform;

namespace {

constexpr int FrameWidth = 800;
constexpr int FrameHeight = 600;
constexpr Pixel Key = MakePixel(200, 200, 200);

// Shapes on the key colour, as an object's picture looks: about half of the
// pixels are keyed, in runs of varied length.
Surface MakeShapes(int width, int height)
{
    Surface surface(width, height);
    surface.BltColorFill(surface.Bounds(), Key);
    surface.SetColorKey(Key);
    for (int i = 0; i < 24; ++i) {
        int left = (i * 97) % width;
        int top = (i * 61) % height;
        surface.BltColorFill(RectOfSize(left, top, width / 6, height / 8), MakePixel(i * 10, 255 - i * 10, i * 5));
    }
    int radius = height / 4;
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius)
                surface.SetPixel(width / 2 + x, height / 2 + y, MakePixel(30, 60, 220));
    return surface;
}

// The pictures of one busy frame: twelve 200 x 200 objects that tile the
// 800 x 600 frame, as different as a game's pictures are (an opaque
// background piece, shapes and discs on the key with long runs, outlines and
// lettering with short ones, a dithered one where key and colour alternate
// pixel by pixel, one all key). Each is a picture of its own, so the sources
// (1.9 MB together) and the frame do not fit a second-level cache.
constexpr int Tile = 200;

Surface MakeTile(int kind, std::mt19937& random)
{
    Surface tile(Tile, Tile);
    tile.BltColorFill(tile.Bounds(), Key);
    tile.SetColorKey(Key);
    auto colour = [&](int x, int y) { return MakePixel(x + kind * 9, y + 40, (x * y) & 0xFF); };
    auto paint = [&](auto shows) {
        for (int y = 0; y < Tile; ++y)
            for (int x = 0; x < Tile; ++x)
                if (shows(x, y))
                    tile.SetPixel(x, y, colour(x, y));
    };
    switch (kind % 12) {
    case 0: // a piece of an opaque background
    case 1:
        paint([](int, int) { return true; });
        break;
    case 2: // a disc
    case 3:
        paint([](int x, int y) { return (x - 100) * (x - 100) + (y - 100) * (y - 100) < 90 * 90; });
        break;
    case 4: // rectangles
    case 5: {
        Surface shapes = MakeShapes(Tile, Tile);
        tile.BltFast(0, 0, shapes, shapes.Bounds(), ColourKey::Ignore);
        break;
    }
    case 6: // a ring 3 pixels wide
        paint([](int x, int y) {
            const int d = (x - 100) * (x - 100) + (y - 100) * (y - 100);
            return d < 80 * 80 && d >= 77 * 77;
        });
        break;
    case 7: { // lettering: runs of 1 to 8 pixels on and off
        for (int y = 0; y < Tile; ++y)
            for (int x = 0; x < Tile;) {
                const int run = std::uniform_int_distribution<int>(1, 8)(random);
                const bool on = (y / 10) % 2 == 0 && std::uniform_int_distribution<int>(0, 1)(random) == 1;
                for (int end = std::min(Tile, x + run); x < end; ++x)
                    if (on)
                        tile.SetPixel(x, y, colour(x, y));
            }
        break;
    }
    case 8: // dithered: key and colour alternate
        paint([](int x, int y) { return (x + y) % 2 == 0; });
        break;
    case 9: // nothing shown
        break;
    case 10: // small things scattered on the key
        paint([](int x, int y) { return (x / 25 + y / 25) % 3 == 0 && x % 25 < 12 && y % 25 < 12; });
        break;
    default: // opaque with a few holes
        paint([](int x, int y) { return !((x - 60) * (x - 60) + (y - 140) * (y - 140) < 30 * 30); });
        break;
    }
    return tile;
}

std::vector<Surface> MakePictureMix()
{
    std::mt19937 random(7);
    std::vector<Surface> tiles;
    for (int kind = 0; kind < (FrameWidth / Tile) * (FrameHeight / Tile); ++kind)
        tiles.push_back(MakeTile(kind, random));
    return tiles;
}

int TileLeft(std::size_t index)
{
    return static_cast<int>(index) % (FrameWidth / Tile) * Tile;
}
int TileTop(std::size_t index)
{
    return static_cast<int>(index) / (FrameWidth / Tile) * Tile;
}

// An SDL surface with the same pixels and the same key.
SDL_Surface* ToSdl(const Surface& surface)
{
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, surface.Width(), surface.Height(), 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < surface.Height(); ++y)
        std::memcpy(static_cast<std::uint8_t*>(sdl->pixels) + y * sdl->pitch, surface.Row(y).data(),
            surface.Row(y).size_bytes());
    if (surface.ColorKey())
        SDL_SetColorKey(sdl, SDL_TRUE, *surface.ColorKey());
    return sdl;
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<Pixel> from(FrameWidth * FrameHeight, 1), to(FrameWidth * FrameHeight, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy);

// Times blits of the whole source picture onto the whole frame.
void TimeBlt(benchmark::State& state, const Surface& source)
{
    Surface target(FrameWidth, FrameHeight);
    for (auto _ : state) {
        target.Blt(target.Bounds(), source, source.Bounds(), ColourKey::Honour);
        benchmark::ClobberMemory();
    }
}

// The same with SDL surfaces holding the same pixels; blit is SDL_BlitSurface or SDL_BlitScaled.
void TimeSdlBlit(benchmark::State& state, const Surface& picture, int (*blit)(SDL_Surface*, const SDL_Rect*,
    SDL_Surface*, SDL_Rect*))
{
    SDL_Surface* source = ToSdl(picture);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, FrameWidth, FrameHeight, 32, SDL_PIXELFORMAT_RGB888);
    for (auto _ : state) {
        blit(source, nullptr, target, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(target);
    SDL_FreeSurface(source);
}

// The picture mix drawn onto one frame, each picture at its place.
void BM_ColourKeyBlt(benchmark::State& state)
{
    const std::vector<Surface> tiles = MakePictureMix();
    Surface target(FrameWidth, FrameHeight);
    for (auto _ : state) {
        for (std::size_t i = 0; i < tiles.size(); ++i)
            target.BltFast(TileLeft(i), TileTop(i), tiles[i], tiles[i].Bounds(), ColourKey::Honour);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColourKeyBlt);

// The same rows through each version of the keyed row copy this processor
// runs (the blit above takes the first, the widest).
void BM_KeyedRowCopy(benchmark::State& state, KeyedRowCopy copy)
{
    const std::vector<Surface> tiles = MakePictureMix();
    std::vector<Pixel> frame(FrameWidth * FrameHeight);
    for (auto _ : state) {
        for (std::size_t i = 0; i < tiles.size(); ++i)
            for (int y = 0; y < Tile; ++y)
                copy(&frame[static_cast<std::size_t>(TileTop(i) + y) * FrameWidth + TileLeft(i)], tiles[i].Row(y).data(),
                    Tile, Key);
        benchmark::ClobberMemory();
    }
}

void BM_SdlColourKeyBlit(benchmark::State& state)
{
    std::vector<SDL_Surface*> sources;
    for (const Surface& tile : MakePictureMix())
        sources.push_back(ToSdl(tile));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, FrameWidth, FrameHeight, 32, SDL_PIXELFORMAT_RGB888);
    for (auto _ : state) {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            SDL_Rect place { TileLeft(i), TileTop(i), Tile, Tile };
            SDL_BlitSurface(sources[i], nullptr, target, &place);
        }
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(target);
    for (SDL_Surface* source : sources)
        SDL_FreeSurface(source);
}
BENCHMARK(BM_SdlColourKeyBlit);

void BM_StretchBlt(benchmark::State& state)
{
    TimeBlt(state, MakeShapes(FrameWidth / 2, FrameHeight / 2));
}
BENCHMARK(BM_StretchBlt);

// SDL's scaled blit with a colour key leaves its fast stretcher for a generic
// per-pixel path, so the reference is the keyless stretch: the harder bar.
// The keyed one is timed too, for comparison.
void BM_SdlBlitScaled(benchmark::State& state)
{
    Surface picture = MakeShapes(FrameWidth / 2, FrameHeight / 2);
    picture.ClearColorKey();
    TimeSdlBlit(state, picture, SDL_BlitScaled);
}
BENCHMARK(BM_SdlBlitScaled);

void BM_SdlBlitScaledKeyed(benchmark::State& state)
{
    TimeSdlBlit(state, MakeShapes(FrameWidth / 2, FrameHeight / 2), SDL_BlitScaled);
}
BENCHMARK(BM_SdlBlitScaledKeyed);

void BM_ColorFill(benchmark::State& state)
{
    Surface target(FrameWidth, FrameHeight);
    for (auto _ : state) {
        target.BltColorFill(target.Bounds(), Key);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColorFill);

} // namespace

int main(int argc, char** argv)
{
    for (const KeyedRowCopyVersion& version : KeyedRowCopyVersions())
        benchmark::RegisterBenchmark((std::string("BM_KeyedRowCopy/") + version.name).c_str(), BM_KeyedRowCopy, version.copy);
    using bc::bench::TimeRatio;
    using bc::bench::Timings;
    return bc::bench::RunWithRatios(argc, argv,
        {
            { "colourkey_blit_vs_memcpy", [](const Timings& t) { return TimeRatio(t, "BM_ColourKeyBlt", "BM_Memcpy"); },
                "<=", 1.5 },
            { "colourkey_blit_vs_sdl",
                [](const Timings& t) { return TimeRatio(t, "BM_ColourKeyBlt", "BM_SdlColourKeyBlit"); }, "<", 1.0 },
            { "stretch_blit_vs_sdl_scaled",
                [](const Timings& t) { return TimeRatio(t, "BM_StretchBlt", "BM_SdlBlitScaled"); }, "<", 1.0 },
            { "fill_vs_memcpy", [](const Timings& t) { return TimeRatio(t, "BM_ColorFill", "BM_Memcpy"); }, "<=", 1.5 },
        });
}
