/*
 * Keeps g_strGamePath in step with the platform's game folder. Opens, tests and deletes game files
 * through the platform layer, and reports a missing file both to the player and to the data
 * report.
 */
#include "shell/GameFiles.h"

#include "platform/files/GameFolder.h"
#include "platform/windows/MessageBox.h"
#include "shell/DataReport.h"
#include "shell/Version.h"

namespace bc {

std::string g_strGamePath;

bool SetGamePath(const std::filesystem::path& folder)
{
    // On failure g_strGamePath keeps its old value.
    if (!platform::SetGameFolder(folder))
        return false;
    g_strGamePath = platform::GameFolderPath();
    return true;
}

void ClearGamePath()
{
    platform::ClearGameFolder();
    g_strGamePath.clear();
}

std::unique_ptr<TextStream> OpenGameFile(std::string_view path, FileMode mode, bool create)
{
    if (mode == FileMode::Read) {
        // A file that can be read goes straight to a reading stream over the shared bytes.
        if (std::shared_ptr<const std::string> bytes = platform::ReadGameFileShared(path))
            return TextStream::Reading(std::string(path), std::move(bytes));
    }
    // In read mode the failed read has already shown the file is missing.
    const bool exists = mode == FileMode::Read ? false : platform::GameFileExists(path);
    if (!exists && !create) {
        platform::ShowMessageBox("File " + std::string(path) + " not found", kApplicationTitle);
        ReportFileProblem(path, "not found");
        return nullptr;
    }
    if (mode != FileMode::Read)
        return TextStream::Writing(std::string(path), mode);
    // Read mode with create: the missing file is created empty on disk and read as empty.
    platform::WriteGameFileAtomic(path, "");
    return TextStream::Reading(std::string(path), std::make_shared<const std::string>());
}

bool FileExists(std::string_view path)
{
    return platform::GameFileExists(path);
}

void DeleteFileIfExists(std::string_view path)
{
    platform::DeleteGameFile(path);
}

} // namespace bc
