#include "scene/SceneReport.h"

#include "scene/GameObject.h"
#include "shell/DataReport.h"

#include <string>
#include <unordered_set>

namespace bc {
namespace {

// Past this many distinct problems the rest are reported every time; the set
// never grows without bound.
constexpr std::size_t kMaxRemembered = 4096;

std::unordered_set<std::string>& Reported()
{
    static std::unordered_set<std::string> reported;
    return reported;
}

} // namespace

void ReportSceneProblem(const GameObject& object, std::string_view message)
{
    const std::string place = "scene object '" + object.ObjectName() + "'";
    std::unordered_set<std::string>& reported = Reported();
    if (reported.size() < kMaxRemembered && !reported.insert(place + std::string(message)).second)
        return;
    ReportDataProblem(place, 0, message);
}

void ClearSceneReports()
{
    Reported().clear();
}

} // namespace bc
