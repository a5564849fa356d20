/*
 * Reads and writes whole files by plain paths with binary standard streams; ReplacePlainFile
 * builds on WritePlainFile, writing a temporary beside the target and renaming it over it.
 */
#include "platform/files/PlainFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace bc::platform {

bool WritePlainFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    return static_cast<bool>(stream);
}

std::unique_ptr<std::ostream> OpenPlainFileStream(const std::filesystem::path& file)
{
    auto stream = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    // The stream comes back open and emptied; the caller owns it, and it closes when destroyed.
    if (!*stream)
        return nullptr;
    return stream;
}

std::optional<std::string> ReadPlainFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Only a bad stream counts as a failed read; reaching the end of the file is how the read
    // finishes.
    if (stream.bad())
        return std::nullopt;
    return bytes;
}

bool ReplacePlainFile(const std::filesystem::path& file, std::string_view bytes)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = file.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
        if (error)
            return false;
        // Only the last folder is made private, and a failure to set its permissions is not
        // checked.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    fs::path temporary = file;
    // For "settings.txt" the temporary is "settings.txt.new"; one left from an earlier failed
    // write is truncated and reused.
    temporary += ".new";
    if (!WritePlainFile(temporary, bytes))
        return false;
    fs::rename(temporary, file, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace bc::platform
