/*
 * Keeps one nesting count and one unwinding flag shared by every guard; only a guard that entered
 * counts itself in and out, so refused guards leave the count alone and the flag clears when the
 * outermost entered guard is destroyed.
 */
#include "scene/DispatchDepth.h"

#include "scene/GameObject.h"
#include "scene/SceneReport.h"

#include <string>

namespace bc {
namespace {

int g_nDispatchDepth = 0;
bool g_bUnwinding = false;

} // namespace

DispatchDepth::DispatchDepth(const GameObject& object, std::string_view what)
{
    if (g_bUnwinding)
        return;
    if (g_nDispatchDepth >= kMaxDispatchDepth) {
        g_bUnwinding = true;
        ReportSceneProblem(object, "messages nested more than " + std::to_string(kMaxDispatchDepth)
            + " deep (do scripts answer each other?); '" + std::string(what) + "' and the rest of the chain dropped");
        return;
    }
    ++g_nDispatchDepth;
    m_bEntered = true;
}

DispatchDepth::~DispatchDepth()
{
    if (!m_bEntered)
        return;
    if (--g_nDispatchDepth == 0)
        g_bUnwinding = false;
}

} // namespace bc
