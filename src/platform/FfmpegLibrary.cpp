/*
 * Loads the FFmpeg libraries at run time and fills one table of their function pointers, once per
 * process. Ffmpeg runs Load under call_once and keeps the result in a static, so every later call
 * returns the same table or repeats the same error text. Load opens each library in the listed
 * order and stops at the first that fails. It then fills each function named in
 * FfmpegFunctions.inc and stops at the first name that no opened library exports.
 */
#include "platform/FfmpegLibrary.h"

#include <dlfcn.h>

#include <mutex>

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

struct Loaded {
    FfmpegFunctions functions;
    bool ok = false;
    std::string error;
};

Loaded Load()
{
    Loaded loaded;
    void* handles[std::size(kLibraries)] = {};
    for (std::size_t i = 0; i < std::size(kLibraries); ++i) {
        // Kept open for the life of the process.
        handles[i] = ::dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = ::dlerror();
            loaded.error = std::string("the sound library ") + kLibraries[i] + " cannot be loaded: " + (why ? why : "?");
            return loaded;
        }
    }
    // Searches the handles in library order and takes the first that exports the name; every
    // handle is open here, because a failed open has already returned.
    auto find = [&](const char* name) -> void* {
        for (void* handle : handles)
            if (void* symbol = ::dlsym(handle, name))
                return symbol;
        return nullptr;
    };
    FfmpegFunctions& functions = loaded.functions;
// Each entry of the included list expands to one lookup, cast and check, so the table is filled in
// the list's order and a missing function leaves ok false.
#define BC_FFMPEG_FUNCTION(name)                                                                  \
    functions.name = reinterpret_cast<decltype(functions.name)>(find(#name));                    \
    if (!functions.name) {                                                                        \
        loaded.error = "the sound libraries lack the function " #name;                           \
        return loaded;                                                                            \
    }
#include "platform/FfmpegFunctions.inc"
#undef BC_FFMPEG_FUNCTION
    loaded.ok = true;
    return loaded;
}

} // namespace

const FfmpegFunctions* Ffmpeg(std::string& error)
{
    static Loaded loaded;
    static std::once_flag once;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace bc::platform
