#pragma once

#include <string_view>

namespace bc {

class GameObject;

// Problems found while a scene runs rather than while its files are read: a
// message without the pieces its verb needs, a chain of messages that never
// ends. They go to the data report, naming the object, once each: pointer
// moves run the same scripts many times a second.
void ReportSceneProblem(const GameObject& object, std::string_view message);
// Forgets what was reported, so that it is reported again (for tests).
void ClearSceneReports();

} // namespace bc
