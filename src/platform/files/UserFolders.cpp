/*
 * Works out the player's folders through an Environment lookup, which ProcessEnvironment supplies
 * for the real process. A variable counts only when absolute, and HOME is the fallback behind each
 * XDG variable. PlayerFolderFor names one folder per game from a cleaned base name and a 32-bit
 * fold of a 64-bit hash of the canonical path; PicturesFolder also reads user-dirs.dirs under the
 * config folder.
 */
#include "platform/files/UserFolders.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bc::platform {
namespace {

// A folder named by an environment variable counts only when it is absolute:
// the XDG rules say a relative one is to be ignored.
std::optional<fs::path> AbsoluteFrom(const Environment& environment, const char* name)
{
    const char* value = environment(name);
    // Unset, empty or not starting with '/' gives nothing; "/home/u//data/" becomes
    // "/home/u/data/".
    if (!value || value[0] != '/')
        return std::nullopt;
    return fs::path(value).lexically_normal();
}

// $XDG_CONFIG_HOME, else ~/.config.
fs::path ConfigHome(const Environment& environment, const fs::path& home)
{
    return AbsoluteFrom(environment, "XDG_CONFIG_HOME").value_or(home / ".config");
}

std::uint64_t Fnv1a(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The base name with only letters, digits, '-', '_' and '.' kept, never hidden
// and never empty.
std::string SafeName(const std::string& name)
{
    std::string safe;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '.';
        safe.push_back(plain ? c : '_');
        if (safe.size() == 48)
            break;
    }
    // At most 48 characters are kept; "My Game!" gives "My_Game_", ".hidden" gives "_hidden", and
    // "" or ".." gives "game".
    if (safe.empty() || safe == "." || safe == "..")
        return "game";
    if (safe.front() == '.')
        safe.front() = '_';
    return safe;
}

// The value of one line of user-dirs.dirs: KEY="$HOME/Folder" or KEY="/path".
std::optional<fs::path> UserDirsValue(const fs::path& file, std::string_view key, const fs::path& home)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::string_view rest(line);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        // The key must be followed at once by '=', so a longer key sharing its start, or a comment
        // line, is skipped.
        if (!rest.starts_with(key) || rest.size() <= key.size() || rest[key.size()] != '=')
            continue;
        rest.remove_prefix(key.size() + 1);
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t'))
            rest.remove_suffix(1);
        if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
            rest = rest.substr(1, rest.size() - 2);
        if (rest == "$HOME" || rest == "$HOME/")
            return home;
        if (rest.starts_with("$HOME/"))
            return (home / std::string(rest.substr(6))).lexically_normal();
        if (rest.starts_with("/"))
            return fs::path(std::string(rest)).lexically_normal();
        // The first line with the key decides: a refused value does not fall through to a later
        // line.
        return std::nullopt; // nothing else is allowed there
    }
    return std::nullopt;
}

} // namespace

const Environment& ProcessEnvironment()
{
    static const Environment environment = [](const char* name) -> const char* {
        const char* value = std::getenv(name);
        // A HOME that is set but empty is returned as it is, so the password database is used only
        // when HOME is unset; AbsoluteFrom then refuses the empty value.
        if (value || std::string_view(name) != "HOME")
            return value;
        // A missing HOME is the password database's home folder.
        static const std::string home = [] {
            const passwd* entry = ::getpwuid(::getuid());
            return std::string(entry && entry->pw_dir ? entry->pw_dir : "");
        }();
        // The looked-up folder is kept for the whole run, so the pointer stays valid; an empty
        // result reads as unset.
        return home.empty() ? nullptr : home.c_str();
    };
    return environment;
}

std::optional<fs::path> HomeFolder(const Environment& environment)
{
    return AbsoluteFrom(environment, "HOME");
}

std::optional<fs::path> PlayerFolderFor(const fs::path& canonicalGameFolder, const Environment& environment)
{
    std::optional<fs::path> dataHome = AbsoluteFrom(environment, "XDG_DATA_HOME");
    if (!dataHome) {
        std::optional<fs::path> home = HomeFolder(environment);
        if (!home)
            return std::nullopt;
        // XDG_DATA_HOME alone is enough; HOME is needed only when it is missing.
        dataHome = *home / ".local" / "share";
    }
    const std::uint64_t hash = Fnv1a(canonicalGameFolder.string());
    char hex[9];
    // The two 32-bit halves are XORed into one and printed as eight zero-padded hex digits, the
    // ninth byte holding the terminating NUL; a hash of 0x0000000100000002 gives "00000003".
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>((hash ^ (hash >> 32)) & 0xFFFFFFFFu));
    return *dataHome / "brindlecraft" / (SafeName(canonicalGameFolder.filename().string()) + "-" + hex);
}

std::optional<fs::path> PicturesFolder(const Environment& environment)
{
    // The variable wins over the file, and the file over ~/Pictures; only a missing HOME stops the
    // search.
    if (std::optional<fs::path> pictures = AbsoluteFrom(environment, "XDG_PICTURES_DIR"))
        return pictures;
    std::optional<fs::path> home = HomeFolder(environment);
    if (!home)
        return std::nullopt;
    if (std::optional<fs::path> pictures
        = UserDirsValue(ConfigHome(environment, *home) / "user-dirs.dirs", "XDG_PICTURES_DIR", *home))
        return pictures;
    return *home / "Pictures";
}

std::optional<fs::path> PlayerSettingsFolder(const Environment& environment)
{
    if (std::optional<fs::path> config = AbsoluteFrom(environment, "XDG_CONFIG_HOME"))
        return *config / "brindlecraft";
    std::optional<fs::path> home = HomeFolder(environment);
    if (!home)
        return std::nullopt;
    // XDG_CONFIG_HOME is known to be unusable here, so this is ~/.config.
    return ConfigHome(environment, *home) / "brindlecraft";
}

} // namespace bc::platform
