#include "scene/ObjectFactory.h"

#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Numbers.h"
#include "shell/PathMacros.h"
#include "shell/Strings.h"

#include <cmath>
#include <cstdlib>

namespace bc {
namespace {

// Children files name further descriptors; a folder whose files name each
// other would otherwise build for ever.
constexpr int kMaxTreeDepth = 64;
int g_nBuildDepth = 0;

struct DepthScope {
    DepthScope() { ++g_nBuildDepth; }
    ~DepthScope() { --g_nBuildDepth; }
};

} // namespace

GameObjectPtr CreateGameObject(const std::string& descriptorPath, std::int32_t drawingSurface,
    const std::shared_ptr<MessageReceiver>& parent)
{
    if (g_nBuildDepth >= kMaxTreeDepth) {
        ReportDataProblem(descriptorPath, 0, "objects nested too deeply (do children files name each other?); object skipped");
        return nullptr;
    }
    DepthScope depthScope;

    const std::string currentDirectory = GetFileDirectory(descriptorPath);
    auto file = OpenGameFile(descriptorPath, FileMode::Read, false);
    if (!file)
        return nullptr;
    std::string lines[9];
    for (int i = 0; i < 9; ++i) {
        if (file->AtEnd()) {
            ReportDataProblem(descriptorPath, i + 1, "descriptor has " + std::to_string(i) + " lines, 9 expected; object skipped");
            return nullptr;
        }
        lines[i] = Trim(file->ReadLine());
    }
    file.reset();

    // Lines 3 to 6: depth (rounded down, unlike every other number), an unused
    // number, width and height (the real size comes from the frames).
    std::int16_t numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string& field = lines[2 + i];
        std::optional<std::int32_t> number;
        if (i == 0) {
            double value = ParseInt32(field) ? std::floor(std::strtod(field.c_str(), nullptr)) : NAN;
            if (value >= INT16_MIN && value <= INT16_MAX)
                number = static_cast<std::int32_t>(value);
        } else {
            number = ParseInt16(field);
        }
        if (!number) {
            ReportDataProblem(descriptorPath, 3 + i, "number expected, found '" + field + "'; 0 used");
            continue;
        }
        numbers[i] = static_cast<std::int16_t>(*number);
    }

    GameObjectPtr object = MakeKindForType(lines[0]);
    if (!object) {
        ReportDataProblem(descriptorPath, 1, "unknown type name '" + lines[0] + "'; object skipped");
        return nullptr;
    }
    const std::string dataFile = ExpandDirectoryMacros(currentDirectory, lines[6]);
    const std::string childrenFile = ExpandDirectoryMacros(currentDirectory, lines[7]);
    std::int16_t width = numbers[2];
    std::int16_t height = numbers[3];
    const DataReferenceScope dataReference(g_strGamePath + dataFile, descriptorPath, 7);
    const DataReferenceScope childrenReference(g_strGamePath + childrenFile, descriptorPath, 8);
    object->LoadObject(lines[0], lines[1], IsNothing(dataFile) ? std::string() : g_strGamePath + dataFile, numbers[0], parent, width, height,
        childrenFile, lines[8], drawingSurface);
    return object;
}

} // namespace bc
