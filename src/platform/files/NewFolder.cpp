/*
 * Tells whether a folder to be filled from nothing is missing, empty, already in use or not a
 * folder, and writes its files one at a time below a root, refusing relative paths that climb out
 * of it.
 */
#include "platform/files/NewFolder.h"

#include <fstream>

namespace bc::platform {

NewFolderState InspectNewFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
    // Only a path with no entry at all is Missing, since symlink_status does not follow a link;
    // is_directory then does follow it, so a link to a folder counts as a folder.
    if (status.type() == std::filesystem::file_type::not_found)
        return NewFolderState::Missing;
    if (error || !std::filesystem::is_directory(folder, error))
        return NewFolderState::NotAFolder;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return NewFolderState::NotAFolder;
    return entries == std::filesystem::directory_iterator() ? NewFolderState::Empty : NewFolderState::NotEmpty;
}

bool WriteNewFolderFile(const std::filesystem::path& root, std::string_view relative, std::string_view bytes)
{
    const std::filesystem::path part = std::filesystem::path(relative).lexically_normal();
    // lexically_normal folds each ".." into the component before it, so "Info/../../x" becomes
    // "../x" and is refused by its first component.
    if (part.empty() || part.is_absolute() || *part.begin() == "..")
        return false;
    const std::filesystem::path file = root / part;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return false;
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    // A failed open, write or close each leaves the stream false.
    return static_cast<bool>(stream);
}

} // namespace bc::platform
