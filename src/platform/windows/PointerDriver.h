#pragma once

#include "platform/windows/InputSink.h"
#include "platform/windows/Letterbox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace bc::platform {

class TimerService;

enum class PadAxis { LeftX, LeftY };
enum class PadButton { A, B, DpadUp, DpadDown, DpadLeft, DpadRight };
// The keys of the keyboard pointer (Escape keeps its own meaning).
enum class PointerKey { Left, Right, Up, Down, Space, Return, Escape };

// Names as scripts and SDL spell them in lower case ("leftx", "dpadup", "space").
std::optional<PadAxis> PadAxisNamed(std::string_view name);
std::optional<PadButton> PadButtonNamed(std::string_view name);
std::optional<PointerKey> PointerKeyNamed(std::string_view name);

// Turns every device into the one pointer a mouse gives: a game controller's
// left stick and d-pad, the first finger of a touch screen and the keyboard
// pointer (arrows, Space and Enter) become the same down, move and up in
// picture pixels, sent to an InputSink. Mouse input passes through it so that
// the other devices go on from where the mouse left the pointer.
//
// Movement follows game time: while a stick is off centre, a d-pad direction
// or an arrow is held, a timer on the game's timer service steps the pointer
// by the time that passed since the last step. Nothing runs while no device
// moves the pointer.
//
// Every sink call may destroy the driver's owner (and the driver): nothing of
// the driver is touched after a call that ended it.
class PointerDriver {
public:
    PointerDriver(InputSink& sink, int pictureWidth, int pictureHeight);
    ~PointerDriver();
    PointerDriver(const PointerDriver&) = delete;
    PointerDriver& operator=(const PointerDriver&) = delete;

    // The picture's size changed (a window before the game resized).
    void SetArea(int pictureWidth, int pictureHeight);
    // Called when a device other than the mouse moved the pointer, before the
    // sink hears of it (a window with the system's pointer moves it there).
    void SetDeviceMoveHook(std::function<void(int x, int y)> hook) { m_deviceMoveHook = std::move(hook); }

    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);

    // value from -32768 (left, up) to 32767 (right, down); held until changed.
    void PadAxisMoved(PadAxis axis, int value);
    // A is the left button, B is Escape, the d-pad moves like held arrows.
    void PadButtonChanged(PadButton button, bool down);

    // A finger at a picture point; only the first finger down counts.
    void TouchDown(std::int64_t finger, int x, int y);
    void TouchMove(std::int64_t finger, int x, int y);
    void TouchUp(std::int64_t finger, int x, int y);

    // Key repeats are not reported here: held keys speed up by themselves.
    void KeyChanged(PointerKey key, bool down);

    PicturePoint Position() const { return { m_x, m_y }; }
    // Puts the pointer somewhere without telling the sink (it heard of it otherwise).
    void SetPosition(int x, int y) { MoveTo(x, y); }
    // True while a device of this driver (not the mouse) holds the left button.
    bool ButtonHeld() const { return m_holders != 0; }
    // True while a timer steps the pointer.
    bool Moving() const { return m_timer != 0; }

    // One step of the movement at the given game time (what the timer runs);
    // public for the benchmark.
    void Step(std::uint64_t nowMs);

    // Full deflection of the stick crosses the picture's width in about a second.
    static constexpr double kFullSpeedPixelsPerSecond = 800.0;
    // Stick values nearer the centre than this count as centred.
    static constexpr int kDeadZone = 8000;
    // Held arrows and d-pad directions start slowly and reach full speed after this.
    static constexpr double kAccelerationMs = 1200.0;
    static constexpr double kSlowSpeedPixelsPerSecond = 60.0;
    static constexpr std::int64_t kStepMs = 20;

private:
    enum Holder : unsigned { kPadA = 1, kSpace = 2, kReturn = 4, kTouch = 8 };
    enum Direction : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };

    // Each returns false when the sink call ended the driver.
    bool SendMove();
    bool Press(unsigned holder);
    bool Release(unsigned holder);
    // A direction of the keys' or the d-pad's set (held) goes down or up.
    void ChangeDirection(unsigned& held, unsigned direction, bool down);
    void Nudge(unsigned direction);
    bool WantsMotion() const;
    void UpdateTimer();
    void MoveTo(int x, int y);

    InputSink& m_sink;
    int m_width;
    int m_height;
    int m_x;
    int m_y;
    // The exact position, of which m_x and m_y are the pixel.
    double m_exactX;
    double m_exactY;
    int m_stickX = 0;
    int m_stickY = 0;
    unsigned m_keyDirections = 0;
    unsigned m_padDirections = 0;
    std::uint64_t m_directionSinceMs = 0; // when the first held direction went down
    unsigned m_holders = 0;
    std::optional<std::int64_t> m_finger;
    std::function<void(int, int)> m_deviceMoveHook;
    TimerService* m_timerService = nullptr; // the service m_timer runs on
    std::int32_t m_timer = 0;
    std::uint64_t m_lastStepMs = 0;
    // Lives as long as the driver: a copy tells whether a sink call ended it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace bc::platform
