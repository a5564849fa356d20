/*
 * Wraps the POSIX dynamic loader: dlopen with every function bound at once and names kept local,
 * and dlsym for lookups.
 */
#include "platform/runtime/SharedLibrary.h"

#include <dlfcn.h>

namespace bc::platform {

void* OpenSharedLibrary(const char* name, std::string& error)
{
    void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        // dlerror can return null, and the message then ends in "?".
        error = std::string("the library ") + name + " cannot be loaded: " + (why ? why : "?");
    }
    return library;
}

void* FindSymbol(void* library, const char* name)
{
    return ::dlsym(library, name);
}

} // namespace bc::platform
