#pragma once

#include "platform/files/GameFolder.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace bc {

// Live reload for authors (`--watch`): learns which files each screen was
// built from, and when files change on disk builds again what used them, while
// the game runs. The current screen (and the tool bar and cursors) are built
// anew and turned on with their mementos, so the player stays where they were;
// other cached screens whose files changed are let go and built anew when next
// shown; a change to a file read at start-up (the registries, global objects,
// pictures, sounds and scripts) reloads the globals and every screen. A new
// file in a folder a screen reads from (but the game folder itself) counts as
// a change of that screen.
//
// A changed file that cannot be read (deleted, half written, no permission)
// leaves everything as it was. The game's own writes (the saved game,
// paintings) are not changes. Problems found in the reloaded files go to out
// one a line as `brindlecraft --check` prints them; a summary line to err.
//
// One at a time: it installs the game folder's file observer while it exists.
class LiveReload {
public:
    LiveReload(std::ostream& out, std::ostream& err);
    ~LiveReload();
    LiveReload(const LiveReload&) = delete;
    LiveReload& operator=(const LiveReload&) = delete;

    // Changed files by real path, as the file watcher reports them.
    void OnFilesChanged(const std::vector<std::filesystem::path>& changed);

private:
    void OnFileAccess(const std::filesystem::path& path, platform::FileAccess access);
    // The screens that read the file ("" for the start-up); for a file that no
    // one read, those that read the other files of its folder.
    std::set<std::string> ReadersOf(const std::filesystem::path& path) const;

    std::ostream& m_out;
    std::ostream& m_err;
    std::map<std::filesystem::path, std::set<std::string>> m_readers;
    std::set<std::filesystem::path> m_written;
};

} // namespace bc
