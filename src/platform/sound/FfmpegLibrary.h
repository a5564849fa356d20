#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <string>

namespace bc::platform {

// The FFmpeg functions the sound decoder calls. The libraries are opened on
// the first sound rather than when the program starts: with the codecs they
// bring in they are about a hundred libraries, and the windows before the
// game, which play no sound file, show without waiting for them.
struct FfmpegFunctions {
#define BC_FFMPEG_FUNCTION(name) decltype(&::name) name = nullptr;
#include "platform/sound/FfmpegFunctions.inc"
#undef BC_FFMPEG_FUNCTION
};

// The functions, loaded once; null when a library or a function is missing
// (error then says which).
const FfmpegFunctions* Ffmpeg(std::string& error);

} // namespace bc::platform
