#include "dialogs/launch/RoleModel.h"

#include "dialogs/controls/DialogPaint.h"
#include "dialogs/launch/LaunchSequence.h"
#include "scene/ObjectFactory.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"

namespace bc {
namespace {

// The role model's drawing surface as the object is given it.
constexpr std::int32_t kRoleModelDC = 2;

} // namespace

RoleModel::RoleModel(LaunchSequence& launch) : DialogForm("RoleModel", launch.Windows()), m_launch(launch)
{
    SetCaption("Brindlecraft");
    SetShaped(true);
    SetBackColour(platform::MakePixel(200, 200, 200));
}

RoleModel::~RoleModel()
{
    TurnOff();
}

void RoleModel::Load()
{
    g_cTimerObjects.Clear();
    // Before play is pressed the game runs on the plain path: the object keeps
    // its pictures in memory and Refresh draws them.
    g_bDirectDraw = false;
    m_ptrObject = CreateGameObject(g_strGamePath + kDescriptor, kRoleModelDC, nullptr);
    if (!m_ptrObject)
        return;
    SetSize(m_ptrObject->width(), m_ptrObject->height());
    m_ptrObject->TurnOn();
    g_bAppActive = true;
    m_nTimer1 = platform::SetTimer(kTimer1IntervalMs, [this](platform::TimerId) { Invalidate(); });
}

void RoleModel::TurnOff()
{
    if (m_nTimer1) {
        platform::KillTimer(m_nTimer1);
        m_nTimer1 = 0;
    }
    if (!m_ptrObject)
        return;
    const GameObjectPtr object = std::move(m_ptrObject);
    object->TurnOff();
    object->Release(false);
}

void RoleModel::Draw(platform::Surface& target) const
{
    dialog_paint::FillRect(target, target.Bounds(), BackColour());
    if (m_ptrObject)
        m_ptrObject->Refresh(target, 0, 0);
}

void RoleModel::OnMouseUp(int x, int y)
{
    DialogForm::OnMouseUp(x, y);
    Windows().RestoreMinimised();
}

void RoleModel::OnDesktopClose()
{
    m_launch.UnloadPrompt();
}

} // namespace bc
