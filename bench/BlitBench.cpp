#include "BenchRatio.h"
#include "platform/Surface.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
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

void BM_ColourKeyBlt(benchmark::State& state)
{
    TimeBlt(state, MakeShapes(FrameWidth, FrameHeight));
}
BENCHMARK(BM_ColourKeyBlt);

void BM_SdlColourKeyBlit(benchmark::State& state)
{
    TimeSdlBlit(state, MakeShapes(FrameWidth, FrameHeight), SDL_BlitSurface);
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
