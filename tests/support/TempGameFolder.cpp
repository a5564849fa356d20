/*
 * Makes throw-away folders under the system's temporary folder with mkdtemp, points the game at
 * them and deletes them recursively afterwards. TempPlayerFolder also makes a second folder and
 * sets it as the platform data directory, then sets the same game folder again and undoes both on
 * destruction. Read returns "<missing>" for absent files, and FolderSnapshot turns a folder into
 * one sorted text for comparison.
 */
#include "support/TempGameFolder.h"

#include "platform/files/GameFolder.h"
#include "shell/GameFiles.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace bc::test {

TempGameFolder::TempGameFolder()
{
    // mkdtemp replaces the trailing XXXXXX in place, so pattern becomes the name of the folder it
    // made.
    std::string pattern = (std::filesystem::temp_directory_path() / "bc-game-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary game folder");
    m_root = pattern;
    if (!SetGamePath(m_root))
        throw std::runtime_error("cannot use the temporary game folder");
}

TempGameFolder::~TempGameFolder()
{
    ClearGamePath();
    std::error_code error;
    // The owner gets full rights on the root again before removal, so a root a test made read-only
    // can still be emptied. The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(m_root, error);
}

void TempGameFolder::Write(std::string_view relative, std::string_view bytes) const
{
    std::filesystem::path path = m_root / relative;
    std::filesystem::create_directories(path.parent_path());
    // trunc replaces any earlier file, and binary keeps the CR LF bytes unchanged.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempGameFolder::Read(std::string_view relative) const
{
    if (!std::filesystem::exists(m_root / relative))
        return "<missing>";
    return ReadRealFile(m_root / relative);
}

TempPlayerFolder::TempPlayerFolder(const TempGameFolder& game) : m_game(game)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "bc-player-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary player's folder");
    m_root = pattern;
    // The data directory is set before SetGamePath, so the game path is taken again with the
    // player's folder in place.
    platform::SetDataDirectory(m_root);
    if (!SetGamePath(m_game.Root()))
        throw std::runtime_error("cannot use the temporary game folder");
}

TempPlayerFolder::~TempPlayerFolder()
{
    platform::SetDataDirectory(std::nullopt);
    // With the data directory cleared, the game path is set again so the game folder is used on
    // its own; the result is not checked.
    SetGamePath(m_game.Root());
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
}

std::string TempPlayerFolder::Read(std::string_view relative) const
{
    if (!std::filesystem::exists(m_root / relative))
        return "<missing>";
    return ReadRealFile(m_root / relative);
}

std::string FolderSnapshot(const std::filesystem::path& folder)
{
    // A std::set sorts the lines, so the snapshot does not depend on the order in which the
    // directory is walked.
    std::set<std::string> lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            lines.insert(std::filesystem::relative(entry.path(), folder).string() + "=" + ReadRealFile(entry.path()));
    std::string snapshot;
    for (const std::string& line : lines)
        snapshot += line + "\n";
    return snapshot;
}

std::string ReadRealFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TempGameFolder::Full(std::string_view gamePath) const
{
    // No separator is inserted, so gamePath must begin with one.
    return g_strGamePath + std::string(gamePath);
}

} // namespace bc::test
