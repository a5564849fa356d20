/*
 * Writes bytes to a file, replacing any content, and tells whether opening, writing and closing
 * all succeeded.
 */
#include "platform/PlainFile.h"

#include <fstream>

namespace bc::platform {

bool WritePlainFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    return static_cast<bool>(stream);
}

} // namespace bc::platform
