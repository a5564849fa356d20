/*
 * Finds one key in the maker file by scanning its lines in order and returns the trimmed text
 * after the first "=" of the first line whose key matches; the file or the key being absent is
 * reported.
 */
#include "shell/MakerAddresses.h"

#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Strings.h"

namespace bc {

std::string ReadMakerAddress(std::string_view key)
{
    const std::string path = g_strGamePath + std::string(kMakerFile);
    if (!FileExists(path)) {
        ReportDataProblem(path, 0, "missing; no " + std::string(key) + " address");
        return {};
    }
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file)
        return {};
    while (!file->AtEnd()) {
        const std::string line = file->ReadLine();
        const std::size_t equals = line.find('=');
        // The key side is trimmed and compared ignoring case; lines without "=" are passed over
        // without a report, and a later line with the same key is never reached.
        if (equals != std::string::npos && EqualsNoCase(Trim(line.substr(0, equals)), key))
            return Trim(line.substr(equals + 1));
    }
    ReportDataProblem(path, 0, "no line \"" + std::string(key) + "=...\"");
    return {};
}

} // namespace bc
