#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bc::platform {

// Every sound is decoded into the mixer's one format: interleaved stereo
// 16-bit samples at kMixRate frames per second.
inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

struct SoundPcm {
    std::vector<std::int16_t> samples;

    std::size_t FrameCount() const { return samples.size() / kMixChannels; }
    double Seconds() const { return static_cast<double>(FrameCount()) / kMixRate; }
};

// A decoded sound, or a plain description of why there is none.
struct DecodedSound {
    std::shared_ptr<const SoundPcm> pcm; // null on failure
    std::string error;                   // set when pcm is null
};

struct DecodeLimits {
    // Longer sounds are cut here, so a hostile file cannot fill the memory.
    double maxSeconds = 30.0 * 60.0;
};

// Decodes the whole file at once. A file that breaks off part way gives what
// decoded before the break; a file with nothing decodable gives an error.
// Only local files are read, and only by the demuxers of ordinary sound formats.
DecodedSound DecodeSoundFile(const std::filesystem::path& realPath, const DecodeLimits& limits = {});

} // namespace bc::platform
