#pragma once

#include "dialogs/controls/DialogForm.h"
#include "platform/runtime/TimerService.h"
#include "scene/GameObject.h"

namespace bc {

class LaunchSequence;

// The role model: the game's character standing on the desktop beside the
// launch prompt. One game object, built from "\Info\rolemodel\patientobj.txt",
// in a window of its size that shows only the character (the grey around it
// is cut away). Timer1 draws it again every 100 ms while its animations run.
class RoleModel final : public DialogForm {
public:
    static constexpr const char* kDescriptor = "\\Info\\rolemodel\\patientobj.txt";
    static constexpr std::int64_t kTimer1IntervalMs = 100;

    explicit RoleModel(LaunchSequence& launch);
    ~RoleModel() override;

    // Builds the object and turns it on; the window takes its size. Without
    // an object (missing or broken data, reported) the window stays empty.
    void Load();
    // Stops the timer, turns the object off and releases it.
    void TurnOff();
    const GameObjectPtr& Character() const { return m_ptrObject; }

    void Draw(platform::Surface& target) const override;
    // A click on the character brings back the launch windows that were
    // minimised: they are kept out of the task bar, so nothing else could.
    void OnMouseUp(int x, int y) override;

protected:
    void OnDesktopClose() override;

private:
    LaunchSequence& m_launch;
    GameObjectPtr m_ptrObject;
    platform::TimerId m_nTimer1 = 0;
};

} // namespace bc
