#include "platform/files/PlainFile.h"

#include <fstream>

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
    if (!*stream)
        return nullptr;
    return stream;
}

} // namespace bc::platform
