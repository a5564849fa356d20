/*
 * Reads a wizard photo through a one-entry cache keyed on path, last write time and size. While
 * the file is unchanged, Stage 1's preview and Stage 2's view get the same shared surface. A file
 * whose time or size cannot be read is loaded on every call and is never kept.
 */
#include "dialogs/wizard/WizardPhoto.h"

#include "platform/pictures/PhotoFile.h"

#include <filesystem>

namespace bc {
namespace {

struct KeptPhoto {
    std::string path;
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    WizardPhoto result;
};

} // namespace

WizardPhoto ReadWizardPhoto(const std::string& path)
{
    static KeptPhoto kept;
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    if (!error && !kept.path.empty() && kept.path == path && kept.modified == modified && kept.size == size)
        return kept.result;
    // The old photo goes first: two large photos need not be held at once.
    kept = KeptPhoto {};
    platform::PhotoResult read = platform::LoadPhotoFile(path);
    WizardPhoto result;
    if (read.Ok())
        result.photo = std::make_shared<const platform::Surface>(std::move(read.photo));
    else
        result.error = read.error;
    // A failed decode is kept too, so an unchanged file that is not a picture is not decoded
    // again.
    if (!error)
        kept = KeptPhoto { path, modified, size, result };
    return result;
}

std::string UnreadablePhotoMessage(const std::string& path, const std::string& error)
{
    return "The file \"" + path + "\" could not be read as a picture (" + error
        + "). Please choose a JPEG, PNG, GIF or bitmap photo.";
}

} // namespace bc
