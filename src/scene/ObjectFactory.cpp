#include "scene/ObjectFactory.h"

#include "platform/files/GameFolder.h"
#include "platform/runtime/Verify.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Numbers.h"
#include "shell/PathMacros.h"
#include "shell/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace bc {
namespace {

// Children files name further descriptors; a folder whose files name each
// other would otherwise build for ever. A descriptor among its own ancestors
// is refused at once; the depth and the number of objects in one tree catch
// the rest, for a children file that names the same descriptor on several
// lines multiplies the work at every level.
constexpr std::size_t kMaxTreeDepth = 64;
constexpr int kMaxTreeObjects = 4096;
// The descriptors being built, outermost first, and the objects begun in the
// tree that the outermost one builds.
std::vector<std::string> g_cBuildPath;
int g_nTreeObjects = 0;
KindTable g_kindTable = nullptr;

struct BuildScope {
    explicit BuildScope(const std::string& descriptorPath) { g_cBuildPath.push_back(descriptorPath); }
    ~BuildScope() { g_cBuildPath.pop_back(); }
};

bool IsBeingBuilt(const std::string& descriptorPath)
{
    return std::any_of(g_cBuildPath.begin(), g_cBuildPath.end(),
        [&](const std::string& path) { return EqualsNoCase(path, descriptorPath); });
}

} // namespace

void SetKindTable(KindTable table)
{
    g_kindTable = table;
}

GameObjectPtr MakeKindForType(const std::string& typeName)
{
    BC_VERIFY(g_kindTable);
    return g_kindTable(typeName);
}

GameObjectPtr CreateGameObject(const std::string& descriptorPath, std::int32_t drawingSurface,
    const std::shared_ptr<MessageReceiver>& parent)
{
    if (g_cBuildPath.empty())
        g_nTreeObjects = 0;
    if (IsBeingBuilt(descriptorPath)) {
        ReportDataProblem(descriptorPath, 0, "the object is among its own children (do children files name each other?); object skipped");
        return nullptr;
    }
    if (g_cBuildPath.size() >= kMaxTreeDepth) {
        ReportDataProblem(descriptorPath, 0, "objects nested too deeply (do children files name each other?); object skipped");
        return nullptr;
    }
    if (++g_nTreeObjects > kMaxTreeObjects) {
        if (g_nTreeObjects == kMaxTreeObjects + 1)
            ReportDataProblem(descriptorPath, 0, "more than " + std::to_string(kMaxTreeObjects) + " objects in one tree; the rest are skipped");
        return nullptr;
    }
    BuildScope buildScope(descriptorPath);
    // A tree reads files that its objects share once.
    platform::GameFileReadScope readScope;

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
