#pragma once

#include <mutex>
#include <string>

namespace bc::platform {

// Opens a library for the life of the process, its functions bound at once
// and its names kept to itself; null, with error saying why, when it cannot.
void* OpenSharedLibrary(const char* name, std::string& error);

// The address of name in an open library and the libraries it depends on;
// null when there is none.
void* FindSymbol(void* library, const char* name);

// The function name of an open library, as the type of member; false, with
// error naming it, when the library lacks it.
template <class Function>
bool FindFunction(void* library, const char* name, Function& member, std::string& error)
{
    member = reinterpret_cast<Function>(FindSymbol(library, name));
    if (!member)
        error = std::string("the function ") + name + " is missing";
    return member != nullptr;
}

// The table of functions load fills, loaded once on first use (by any
// thread); null, with error saying why, when it could not be loaded. The
// libraries of the program's rarer tasks are opened this way, so that the
// program starts without waiting for them.
template <class Functions>
const Functions* LoadedOnce(bool (*load)(Functions& functions, std::string& error), std::string& error)
{
    struct Loaded {
        Functions functions;
        bool ok = false;
        std::string error;
    };
    static Loaded loaded;
    static std::once_flag once;
    std::call_once(once, [load] { loaded.ok = load(loaded.functions, loaded.error); });
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace bc::platform
