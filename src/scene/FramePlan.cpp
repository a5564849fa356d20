/*
 * While a plan pass runs, file-level pointers expose this plan's step list and changing flag, so
 * the static Copy and MarkChanging reach it from objects that hold no FramePlan; EndPlan clears
 * them, after which Copy blits at once. Each step records its source's version, so a source
 * redrawn in place makes the plan differ from the one shown.
 */
#include "scene/FramePlan.h"

#include "platform/pictures/Surface.h"

namespace bc {
namespace {

// The plan being made, while a plan pass runs; frames are drawn on the game thread only.
FramePlan* g_planning = nullptr;
std::vector<FramePlan::Step>* g_steps = nullptr;
bool* g_changing = nullptr;

} // namespace

void FramePlan::BeginPlan()
{
    m_planned.clear();
    m_bChanging = false;
    g_planning = this;
    g_steps = &m_planned;
    g_changing = &m_bChanging;
}

bool FramePlan::EndPlan(const platform::Surface& target)
{
    g_planning = nullptr;
    g_steps = nullptr;
    g_changing = nullptr;
    return m_bChanging || !m_bShownValid || m_planned != m_shown || target.Version() != m_nTargetVersion;
}

void FramePlan::BeginDraw()
{
    // Stays false until FinishDraw, so a draw that stops early makes the next frame draw whatever
    // its plan.
    m_bShownValid = false;
}

void FramePlan::FinishDraw(const platform::Surface& target)
{
    m_shown.swap(m_planned);
    m_bShownValid = true;
    m_nTargetVersion = target.Version();
}

void FramePlan::Forget()
{
    m_bShownValid = false;
}

bool FramePlan::Planning()
{
    return g_planning != nullptr;
}

void FramePlan::MarkChanging()
{
    if (g_changing)
        *g_changing = true;
}

bool FramePlan::Copy(platform::Surface& target, const platform::Rect& dest, const platform::Surface& source,
    const platform::Rect& from, bool keyed)
{
    if (g_steps) {
        g_steps->push_back(Step { &source, source.Version(), dest, from, keyed });
        return true;
    }
    platform::SurfaceResult result
        = target.Blt(dest, source, from, keyed ? platform::ColourKey::Honour : platform::ColourKey::Ignore);
    // Any result but a lost surface counts as success.
    return result != platform::SurfaceResult::SurfaceLost;
}

} // namespace bc
