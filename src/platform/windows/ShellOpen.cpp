/*
 * Opens an address with xdg-open after checking it, or, when headless, records it in a
 * process-wide list instead. Accepted addresses are spawned without waiting, and a detached thread
 * collects the child's exit. SetShellOpenHeadless, OpenedAddresses and ClearOpenedAddresses all
 * share one static state.
 */
#include "platform/windows/ShellOpen.h"

#include <algorithm>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace bc::platform {
namespace {

struct ShellState {
    bool headless = false;
    std::vector<std::string> opened;
};

ShellState& State()
{
    static ShellState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // Folding is ASCII only: only A to Z are lowered.
               auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
               return fold(a) == fold(b);
           });
}

bool IsAcceptable(std::string_view address)
{
    bool knownScheme = StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://")
        || StartsWithNoCase(address, "mailto:");
    bool plain = std::none_of(address.begin(), address.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        // Refuses spaces, every control byte and DEL; bytes above 127 pass.
        return byte <= ' ' || byte == 0x7f;
    });
    return knownScheme && plain;
}

} // namespace

bool OpenInBrowser(std::string_view address)
{
    if (!IsAcceptable(address)) {
        std::fprintf(stderr, "[shell] address refused: %.*s\n", static_cast<int>(address.size()), address.data());
        return false;
    }
    ShellState& state = State();
    if (state.headless) {
        state.opened.emplace_back(address);
        return true;
    }
    std::string program = "xdg-open";
    std::string argument(address);
    // posix_spawnp takes non-const strings and searches PATH; no shell parses the argument.
    char* argv[] = { program.data(), argument.data(), nullptr };
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "[shell] cannot run xdg-open for %s\n", argument.c_str());
        return false;
    }
    // xdg-open may stay until the browser closes; reap it without blocking the game.
    std::thread([child] {
        // Waiting reaps the child so that it does not linger as a zombie.
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

void SetShellOpenHeadless(bool headless)
{
    State().headless = headless;
}

const std::vector<std::string>& OpenedAddresses()
{
    return State().opened;
}

void ClearOpenedAddresses()
{
    State().opened.clear();
}

} // namespace bc::platform
