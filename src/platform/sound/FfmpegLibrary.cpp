/*
 * Loads the FFmpeg function table once, on first use: it opens the four libraries by their
 * versioned names, then looks up each listed function in them, in order. Any library or function
 * that is missing makes the whole load fail, with error saying which.
 */
#include "platform/sound/FfmpegLibrary.h"

#include "platform/runtime/SharedLibrary.h"

#include <iterator>

namespace bc::platform {
namespace {

// The libraries by the names of the versions the program was built against.
#define BC_SONAME(library, major) "lib" library ".so." AV_STRINGIFY(major)
constexpr const char* kLibraries[] = {
    BC_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
    BC_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
    BC_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    BC_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
};
#undef BC_SONAME

// Each function from whichever of the libraries holds it.
template <class Function>
bool FindIn(void* const (&libraries)[std::size(kLibraries)], const char* name, Function& member, std::string& error)
{
    // A miss in every library leaves error naming the function, as set by the last FindFunction.
    for (void* library : libraries)
        if (FindFunction(library, name, member, error))
            return true;
    return false;
}

bool Load(FfmpegFunctions& functions, std::string& error)
{
    // A failed open stops the load; libraries already opened stay open for the life of the
    // process.
    void* libraries[std::size(kLibraries)] = {};
    for (std::size_t i = 0; i < std::size(kLibraries); ++i)
        if (!(libraries[i] = OpenSharedLibrary(kLibraries[i], error)))
            return false;
    bool ok = true;
// Because && short-circuits, lookups stop at the first missing function, and error keeps its name.
#define BC_FFMPEG_FUNCTION(name) ok = ok && FindIn(libraries, #name, functions.name, error);
#include "platform/sound/FfmpegFunctions.inc"
#undef BC_FFMPEG_FUNCTION
    return ok;
}

} // namespace

const FfmpegFunctions* Ffmpeg(std::string& error)
{
    // Load runs once per process; every later call returns the same table or the same error.
    return LoadedOnce<FfmpegFunctions>(Load, error);
}

} // namespace bc::platform
