#pragma once

#include "logic/GameLogicLayer.h"
#include "scene/GlobalRegistries.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// What the frame benchmarks share: the reference (a plain copy of one whole
// frame) and the timed loop that composes whole frames.
namespace bc::bench {

inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 600;

// Copies an 800 x 600 frame of 32-bit pixels with memcpy, once an iteration.
inline void CopyFrames(benchmark::State& state)
{
    std::vector<std::uint32_t> from(kFrameWidth * kFrameHeight, 1), to(kFrameWidth * kFrameHeight, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
    }
}

// Composes one whole frame an iteration (never the repeat of the last one),
// then releases the layer and the registries.
inline void DrawFrames(benchmark::State& state, std::shared_ptr<GameLogicLayer>& layer)
{
    for (auto _ : state) {
        layer->RedrawNextFrame(); // a frame of a changing scene, not one that repeats the last
        layer->draw();
        benchmark::ClobberMemory();
    }
    layer->Release();
    layer.reset();
    DropGlobalRegistries();
}

} // namespace bc::bench
