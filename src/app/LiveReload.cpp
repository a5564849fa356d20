#include "app/LiveReload.h"

#include "app/DataChecker.h"
#include "logic/GameInput.h"
#include "logic/GameLogicLayer.h"
#include "logic/ScreenKeeper.h"
#include "logic/StartUp.h"
#include "shell/DataReport.h"

#include <algorithm>
#include <fstream>

namespace bc {
namespace {

// The label of files read while no screen was being built nor shown: the start-up's globals.
const std::string kStartUp;

bool Readable(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    return static_cast<bool>(file);
}

// A file of the game folder named as the data files name it ("\Info\a.txt").
std::string GamePathOf(const std::filesystem::path& path)
{
    const std::filesystem::path relative = path.lexically_relative(platform::GameFolderPath());
    if (relative.empty() || *relative.begin() == "..")
        return path.string();
    std::string name;
    for (const auto& part : relative) {
        name += '\\';
        name += part.string();
    }
    return name;
}

} // namespace

LiveReload::LiveReload(std::ostream& out, std::ostream& err) : m_out(out), m_err(err)
{
    platform::SetGameFileObserver(
        [this](const std::filesystem::path& path, platform::FileAccess access) { OnFileAccess(path, access); });
}

LiveReload::~LiveReload()
{
    platform::SetGameFileObserver({});
}

void LiveReload::OnFileAccess(const std::filesystem::path& path, platform::FileAccess access)
{
    if (access == platform::FileAccess::Written) {
        m_written.insert(path);
        return;
    }
    std::string reader = ScreenKeeper::ScreenBeingBuilt();
    if (reader.empty() && g_ptrGameLogicLayer && g_ptrGameLogicLayer->CurrentScreen())
        reader = g_ptrGameLogicLayer->CurrentScreen()->ObjectName();
    m_readers[path].insert(reader);
}

std::set<std::string> LiveReload::ReadersOf(const std::filesystem::path& path) const
{
    if (auto found = m_readers.find(path); found != m_readers.end())
        return found->second;
    std::set<std::string> readers;
    // The game folder itself holds settings and saved games, no object files.
    if (path.parent_path() == std::filesystem::path(platform::GameFolderPath()))
        return readers;
    for (const auto& [file, names] : m_readers)
        if (file.parent_path() == path.parent_path())
            readers.insert(names.begin(), names.end());
    return readers;
}

void LiveReload::OnFilesChanged(const std::vector<std::filesystem::path>& changed)
{
    std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer;
    if (!layer)
        return;
    platform::RefreshGameFolderListings();
    std::set<std::string> screens;
    bool globals = false;
    std::vector<std::filesystem::path> used;
    for (const std::filesystem::path& path : changed) {
        const std::string name = path.filename().string();
        // Temporary files of a write in progress, the game's or an editor's.
        if (name.empty() || name[0] == '.' || name.back() == '~')
            continue;
        // Files the game writes are its output (settings, the saved game,
        // paintings), not data an author edits while it runs.
        if (m_written.count(path) > 0)
            continue;
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            // The system lost count of the changes: everything may have changed.
            globals = true;
            continue;
        }
        const std::set<std::string> readers = ReadersOf(path);
        if (readers.empty())
            continue;
        if (m_readers.count(path) > 0)
            used.push_back(path);
        else if (!Readable(path))
            continue; // a new file that came and went: an editor's temporary file
        for (const std::string& reader : readers) {
            if (reader == kStartUp)
                globals = true;
            else
                screens.insert(reader);
        }
    }
    if (screens.empty() && !globals)
        return;
    for (const std::filesystem::path& path : used) {
        if (!Readable(path)) {
            m_err << "[reload] " << GamePathOf(path)
                  << " cannot be read; the game keeps what it has" << std::endl;
            return;
        }
    }

    const std::size_t known = DataProblems().size();
    SetDataReportQuiet(true);
    layer->ReloadScreens(std::vector<std::string>(screens.begin(), screens.end()), globals,
        [] { ReloadGlobals(kMainWindowDC); });
    SetDataReportQuiet(false);
    const std::vector<DataProblem>& all = DataProblems();
    const std::vector<DataProblem> found(all.begin() + static_cast<std::ptrdiff_t>(std::min(known, all.size())), all.end());
    WriteDataProblems(m_out, found);
    m_out << std::flush;

    std::string what = globals ? "the global files and every screen" : "";
    for (const std::string& screen : screens)
        what += (what.empty() ? "screen " : ", ") + screen;
    m_err << "[reload] " << what << " reloaded; " << found.size() << (found.size() == 1 ? " problem" : " problems")
          << std::endl;
}

} // namespace bc
