/*
 * Reads every maker address from the optional maker file in one pass, filling a MakerInfo field by
 * field; problems go to the data report, and a missing or unopenable file gives an all-empty
 * MakerInfo.
 */
#include "shell/MakerInfo.h"

#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Strings.h"

namespace bc {

MakerInfo ReadMakerInfo()
{
    MakerInfo info;
    const std::string path = g_strGamePath + "\\Info\\maker.txt";
    // The file is optional: a game without it simply names no address.
    if (!FileExists(path))
        return info;
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file)
        return info;
    while (!file->AtEnd()) {
        // The line is trimmed first, so a line holding only blanks or starting with "#" after
        // leading blanks is skipped without a report.
        const std::string line = Trim(file->ReadLine());
        if (line.empty() || line[0] == '#')
            continue;
        // Only the first "=" splits the line, so a value may itself contain "=".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            ReportDataProblem(path, file->LineNumber(), "'key=value' expected; line skipped");
            continue;
        }
        const std::string key = Trim(line.substr(0, equals));
        std::string value = Trim(line.substr(equals + 1));
        // Each matching line assigns its field, so when a key appears twice the later line wins.
        if (EqualsNoCase(key, "web"))
            info.web = std::move(value);
        else if (EqualsNoCase(key, "support"))
            info.support = std::move(value);
        else if (EqualsNoCase(key, "purchase"))
            info.purchase = std::move(value);
        else if (EqualsNoCase(key, "description"))
            info.description = std::move(value);
        else
            ReportDataProblem(path, file->LineNumber(), "unknown key '" + key + "'; line skipped");
    }
    return info;
}

} // namespace bc
