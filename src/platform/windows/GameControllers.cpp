/*
 * Reads every attached game controller on each poll of the main loop and sends only the changes to
 * one chosen receiver. Controllers is a poll source kept in a single function-local pointer:
 * AddPadReceiver creates it with the first receiver, and RemovePadReceiver destroys it with the
 * last. Each PollDevices call updates SDL's controller state, opens or closes devices, merges all
 * controllers into one PadState, and compares it with the last state sent. When the last receiver
 * leaves during delivery, destruction waits until the poll ends.
 */
#include "platform/windows/GameControllers.h"

#include "platform/runtime/SdlEventTarget.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bc::platform {
namespace {

constexpr std::array<SDL_GameControllerButton, 6> kButtons = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
}; // in the order of PadButton

// One merged reading; value-initialised to a centred stick and every button up, which is also the
// state assumed before anything is sent.
struct PadState {
    int axes[2] = { 0, 0 }; // in the order of PadAxis
    bool buttons[kButtons.size()] = {};
};

class Controllers;
std::unique_ptr<Controllers>& TheControllers();

class Controllers final : public SdlPollSource {
public:
    Controllers()
    {
        // On failure the object still exists but is never registered as a poll source, so
        // PollDevices is not called and the destructor does nothing.
        m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!m_started) {
            std::fprintf(stderr, "[platform] game controllers cannot be used: %s\n", SDL_GetError());
            return;
        }
        // Events stay off, so state comes only from SDL_GameControllerUpdate in PollDevices.
        SDL_JoystickEventState(SDL_IGNORE);
        SDL_GameControllerEventState(SDL_IGNORE);
        AddSdlPollSource(this);
    }

    ~Controllers()
    {
        if (!m_started)
            return;
        RemoveSdlPollSource(this);
        for (SDL_GameController* controller : m_open)
            SDL_GameControllerClose(controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    int PollDevices(bool& acted) override
    {
        SDL_GameControllerUpdate();
        Refresh();
        PadState now;
        for (SDL_GameController* controller : m_open) {
            // Of several controllers, the stick pushed furthest wins; any button counts.
            const SDL_GameControllerAxis axes[2] = { SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY };
            for (int axis = 0; axis < 2; ++axis) {
                const int value = SDL_GameControllerGetAxis(controller, axes[axis]);
                // Starting from 0, a larger magnitude replaces the kept value: controller A at
                // -20000 and B at 15000 give -20000, and a centred stick never wins.
                if (std::abs(value) > std::abs(now.axes[axis]))
                    now.axes[axis] = value;
            }
            for (std::size_t button = 0; button < kButtons.size(); ++button)
                now.buttons[button] = now.buttons[button] || SDL_GameControllerGetButton(controller, kButtons[button]);
        }
        // Marks delivery in progress so RemovePadReceiver defers destruction instead of deleting
        // the object that is running Deliver.
        m_polling = true;
        acted = Deliver(now) || acted;
        m_polling = false;
        const int sleepMs = m_open.empty() ? kHotplugPollMs : kControllerPollMs;
        // Moving the pointer out destroys this object when self leaves the block.
        if (releaseAfterPoll) {
            // The last window went while its input was delivered.
            std::unique_ptr<Controllers> self = std::move(TheControllers());
            return -1;
        }
        return sleepMs;
    }

    bool Polling() const { return m_polling; }

    std::vector<PadReceiver*> receivers;
    std::vector<SDL_GameController*> m_open;
    bool releaseAfterPoll = false;

private:
    // Opens controllers plugged in since the last poll and closes those gone.
    void Refresh()
    {
        std::erase_if(m_open, [](SDL_GameController* controller) {
            if (SDL_GameControllerGetAttached(controller))
                return false;
            SDL_GameControllerClose(controller);
            return true;
        });
        const int count = SDL_NumJoysticks();
        // The -1 starting values force a scan on the first poll. Detaching a controller shrinks
        // m_open below m_openedAtCount, which forces a scan even when SDL's joystick count is
        // unchanged.
        if (count == m_knownJoysticks && int(m_open.size()) == m_openedAtCount)
            return;
        m_knownJoysticks = count;
        for (int index = 0; index < count; ++index) {
            if (!SDL_IsGameController(index))
                continue;
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
            // Devices already open are matched by joystick instance id, so a rescan never opens
            // one twice.
            const bool open = std::any_of(m_open.begin(), m_open.end(), [id](SDL_GameController* controller) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == id;
            });
            if (open)
                continue;
            if (SDL_GameController* controller = SDL_GameControllerOpen(index))
                m_open.push_back(controller);
        }
        m_openedAtCount = int(m_open.size());
    }

    // Focus wins first, then the most recently added shown receiver, then the last added; null
    // only when there are no receivers.
    PadReceiver* Target() const
    {
        for (PadReceiver* receiver : receivers)
            if (receiver->HasFocus())
                return receiver;
        for (auto receiver = receivers.rbegin(); receiver != receivers.rend(); ++receiver)
            if ((*receiver)->IsShown())
                return *receiver;
        return receivers.empty() ? nullptr : receivers.back();
    }

    // Sends what changed; the target is found again before each change, as a
    // receiver may close windows.
    // True when anything changed.
    bool Deliver(const PadState& now)
    {
        bool changed = false;
        for (int axis = 0; axis < 2; ++axis) {
            if (now.axes[axis] == m_sent.axes[axis])
                continue;
            // The sent state is recorded before the callback, so the change counts as delivered
            // even when no target exists.
            m_sent.axes[axis] = now.axes[axis];
            changed = true;
            if (PadReceiver* target = Target())
                target->OnPadAxis(PadAxis(axis), now.axes[axis]);
        }
        for (std::size_t button = 0; button < kButtons.size(); ++button) {
            if (now.buttons[button] == m_sent.buttons[button])
                continue;
            m_sent.buttons[button] = now.buttons[button];
            changed = true;
            if (PadReceiver* target = Target())
                target->OnPadButton(PadButton(button), now.buttons[button]);
        }
        return changed;
    }

    bool m_started = false;
    bool m_polling = false;
    int m_knownJoysticks = -1;
    int m_openedAtCount = -1;
    PadState m_sent;
};

std::unique_ptr<Controllers>& TheControllers()
{
    static std::unique_ptr<Controllers> controllers;
    return controllers;
}

} // namespace

void AddPadReceiver(PadReceiver* receiver)
{
    std::unique_ptr<Controllers>& controllers = TheControllers();
    if (!controllers)
        controllers = std::make_unique<Controllers>();
    // A receiver added during the same delivery that removed the last one cancels the pending
    // release, so the subsystem stays up.
    controllers->releaseAfterPoll = false;
    // Adding a receiver twice keeps a single entry.
    if (std::find(controllers->receivers.begin(), controllers->receivers.end(), receiver) == controllers->receivers.end())
        controllers->receivers.push_back(receiver);
}

void RemovePadReceiver(PadReceiver* receiver)
{
    std::unique_ptr<Controllers>& controllers = TheControllers();
    if (!controllers)
        return;
    // Removing a receiver that is not listed changes nothing; the subsystem stops only when the
    // list becomes empty.
    std::erase(controllers->receivers, receiver);
    if (!controllers->receivers.empty())
        return;
    if (controllers->Polling())
        controllers->releaseAfterPoll = true;
    else
        controllers.reset();
}

int OpenControllerCount()
{
    // 0 before the first receiver is added and after the last is removed.
    return TheControllers() ? int(TheControllers()->m_open.size()) : 0;
}

} // namespace bc::platform
