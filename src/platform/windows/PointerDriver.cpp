/*
 * Turns mouse, touch, controller and keyboard input into the down, move and up calls of one
 * pointer on an InputSink. Every position goes through MoveTo, which clamps it to the picture.
 * Press and Release share a bitmask of holders, so the button goes down and up once however many
 * devices hold it. Stick deflection and held directions start a timer whose Step moves a
 * fractional position by elapsed game time. After sink calls, a weak copy of m_alive tells whether
 * the driver still exists.
 */
#include "platform/windows/PointerDriver.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bc::platform {
namespace {

struct Named {
    std::string_view name;
    int value;
};

// Matches names exactly, with case, in a short table; returns nothing when the name is absent.
std::optional<int> Find(std::string_view name, std::initializer_list<Named> table)
{
    for (const Named& entry : table)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

// A step that comes late (the game was busy or paused) moves no further than this.
constexpr std::uint64_t kLongestStepMs = 250;

// Speed along one axis, in pixels a second, for a stick value: nothing in the
// dead zone, then rising with the square of the deflection so that small
// deflections give fine steps.
double StickSpeed(int value)
{
    // Clamping makes -32768 as fast as 32767. A value of 20384 gives deflection 12384 / 24767,
    // about 0.5, and 800 * 0.25 = 200 pixels a second.
    const int magnitude = std::min(std::abs(value), 32767);
    if (magnitude <= PointerDriver::kDeadZone)
        return 0.0;
    const double deflection = double(magnitude - PointerDriver::kDeadZone) / double(32767 - PointerDriver::kDeadZone);
    const double speed = PointerDriver::kFullSpeedPixelsPerSecond * deflection * deflection;
    return value < 0 ? -speed : speed;
}

} // namespace

std::optional<PadAxis> PadAxisNamed(std::string_view name)
{
    auto found = Find(name, { { "leftx", int(PadAxis::LeftX) }, { "lefty", int(PadAxis::LeftY) } });
    return found ? std::optional(PadAxis(*found)) : std::nullopt;
}

std::optional<PadButton> PadButtonNamed(std::string_view name)
{
    auto found = Find(name,
        { { "a", int(PadButton::A) }, { "b", int(PadButton::B) }, { "dpadup", int(PadButton::DpadUp) },
            { "dpaddown", int(PadButton::DpadDown) }, { "dpadleft", int(PadButton::DpadLeft) },
            { "dpadright", int(PadButton::DpadRight) } });
    return found ? std::optional(PadButton(*found)) : std::nullopt;
}

std::optional<PointerKey> PointerKeyNamed(std::string_view name)
{
    auto found = Find(name,
        { { "left", int(PointerKey::Left) }, { "right", int(PointerKey::Right) }, { "up", int(PointerKey::Up) },
            { "down", int(PointerKey::Down) }, { "space", int(PointerKey::Space) },
            { "return", int(PointerKey::Return) }, { "escape", int(PointerKey::Escape) } });
    return found ? std::optional(PointerKey(*found)) : std::nullopt;
}

// Sizes of at least one keep the clamps' range [0, size - 1] valid; the pointer starts at the
// centre.
PointerDriver::PointerDriver(InputSink& sink, int pictureWidth, int pictureHeight)
    : m_sink(sink)
    , m_width(std::max(pictureWidth, 1))
    , m_height(std::max(pictureHeight, 1))
    , m_x(m_width / 2)
    , m_y(m_height / 2)
    , m_exactX(m_x)
    , m_exactY(m_y)
{
}

PointerDriver::~PointerDriver()
{
    *m_alive = false;
    // The timer's callback holds this, so the timer is stopped before the driver goes.
    if (m_timer != 0 && m_timerService)
        m_timerService->KillTimer(m_timer);
}

void PointerDriver::MoveTo(int x, int y)
{
    m_x = std::clamp(x, 0, m_width - 1);
    m_y = std::clamp(y, 0, m_height - 1);
    // Any fraction gathered by Step is dropped, and the exact position restarts at the pixel.
    m_exactX = m_x;
    m_exactY = m_y;
}

void PointerDriver::SetArea(int pictureWidth, int pictureHeight)
{
    // The same size again keeps the part of a pixel the steps have gathered.
    if (std::max(pictureWidth, 1) == m_width && std::max(pictureHeight, 1) == m_height)
        return;
    m_width = std::max(pictureWidth, 1);
    m_height = std::max(pictureHeight, 1);
    MoveTo(m_x, m_y);
}

void PointerDriver::MouseDown(int x, int y)
{
    // The sink gets the mouse's own coordinates while the driver keeps them clamped, so other
    // devices resume from there; the device hook is not called.
    MoveTo(x, y);
    m_sink.OnMouseDown(x, y);
}

void PointerDriver::MouseMove(int x, int y)
{
    MoveTo(x, y);
    m_sink.OnMouseMove(x, y);
}

void PointerDriver::MouseUp(int x, int y)
{
    MoveTo(x, y);
    m_sink.OnMouseUp(x, y);
}

bool PointerDriver::SendMove()
{
    // The weak copy is taken before any call. Once the driver is destroyed, m_alive goes with it
    // and the copy expires, so the result is false.
    std::weak_ptr<bool> alive = m_alive;
    if (m_deviceMoveHook)
        m_deviceMoveHook(m_x, m_y);
    m_sink.OnMouseMove(m_x, m_y);
    return !alive.expired();
}

bool PointerDriver::Press(unsigned holder)
{
    // Only the first holder sends the button down: Space and then pad A give one OnMouseDown, and
    // later holders just add their bit.
    const bool first = m_holders == 0;
    m_holders |= holder;
    if (!first)
        return true;
    std::weak_ptr<bool> alive = m_alive;
    m_sink.OnMouseDown(m_x, m_y);
    return !alive.expired();
}

bool PointerDriver::Release(unsigned holder)
{
    // A holder that is not holding changes nothing, and only the last one to let go sends the
    // button up.
    if ((m_holders & holder) == 0)
        return true;
    m_holders &= ~holder;
    if (m_holders != 0)
        return true;
    std::weak_ptr<bool> alive = m_alive;
    m_sink.OnMouseUp(m_x, m_y);
    return !alive.expired();
}

void PointerDriver::PadAxisMoved(PadAxis axis, int value)
{
    (axis == PadAxis::LeftX ? m_stickX : m_stickY) = std::clamp(value, -32768, 32767);
    UpdateTimer();
}

void PointerDriver::ChangeDirection(unsigned& held, unsigned direction, bool down)
{
    // A repeated down, or an up of a direction not held, is ignored.
    if (((held & direction) != 0) == down)
        return;
    // Speeding up starts again once no direction is held.
    if (down && (m_keyDirections | m_padDirections) == 0)
        m_directionSinceMs = GameClock().NowMs();
    held = down ? (held | direction) : (held & ~direction);
    UpdateTimer();
    if (down)
        Nudge(direction);
}

void PointerDriver::PadButtonChanged(PadButton button, bool down)
{
    switch (button) {
    case PadButton::A:
        if (down)
            Press(kPadA);
        else
            Release(kPadA);
        return;
    case PadButton::B:
        // B and Escape act only on press; their release is ignored.
        if (down)
            m_sink.OnEscape();
        return;
    case PadButton::DpadUp:
    case PadButton::DpadDown:
    case PadButton::DpadLeft:
    case PadButton::DpadRight: {
        static constexpr unsigned kDirections[] = { kUp, kDown, kLeft, kRight };
        // The table follows the enum's order from DpadUp, so the button's offset picks its
        // direction bit; keys below do the same from Left.
        ChangeDirection(m_padDirections, kDirections[int(button) - int(PadButton::DpadUp)], down);
        return;
    }
    }
}

void PointerDriver::KeyChanged(PointerKey key, bool down)
{
    switch (key) {
    case PointerKey::Space:
    case PointerKey::Return: {
        const unsigned holder = key == PointerKey::Space ? kSpace : kReturn;
        if (down)
            Press(holder);
        else
            Release(holder);
        return;
    }
    case PointerKey::Escape:
        if (down)
            m_sink.OnEscape();
        return;
    case PointerKey::Left:
    case PointerKey::Right:
    case PointerKey::Up:
    case PointerKey::Down: {
        static constexpr unsigned kDirections[] = { kLeft, kRight, kUp, kDown };
        ChangeDirection(m_keyDirections, kDirections[int(key) - int(PointerKey::Left)], down);
        return;
    }
    }
}

void PointerDriver::Nudge(unsigned direction)
{
    // A tap moves the pointer one pixel at once, for the last bit of aiming.
    const int dx = (direction & kRight) ? 1 : (direction & kLeft) ? -1 : 0;
    const int dy = (direction & kDown) ? 1 : (direction & kUp) ? -1 : 0;
    // No move is sent when the pointer already sits at the edge in that direction.
    const int x = m_x, y = m_y;
    MoveTo(m_x + dx, m_y + dy);
    if (m_x != x || m_y != y)
        SendMove();
}

void PointerDriver::TouchDown(std::int64_t finger, int x, int y)
{
    // A second finger is ignored while one is down, until that one lifts.
    if (m_finger)
        return;
    m_finger = finger;
    MoveTo(x, y);
    // As a mouse would: onto the point first, then the button.
    if (SendMove())
        Press(kTouch);
}

void PointerDriver::TouchMove(std::int64_t finger, int x, int y)
{
    // Only the tracked finger matches; with none tracked, every finger is ignored.
    if (m_finger != finger)
        return;
    MoveTo(x, y);
    SendMove();
}

void PointerDriver::TouchUp(std::int64_t finger, int x, int y)
{
    if (m_finger != finger)
        return;
    // The finger is forgotten first, so a new touch can start. The move is sent only if the lift
    // point differs, and the button is released only if the driver survived that move.
    m_finger.reset();
    const int oldX = m_x, oldY = m_y;
    MoveTo(x, y);
    if ((m_x != oldX || m_y != oldY) && !SendMove())
        return;
    Release(kTouch);
}

bool PointerDriver::WantsMotion() const
{
    return StickSpeed(m_stickX) != 0.0 || StickSpeed(m_stickY) != 0.0 || (m_keyDirections | m_padDirections) != 0;
}

void PointerDriver::UpdateTimer()
{
    const bool wants = WantsMotion();
    if (wants == (m_timer != 0))
        return;
    if (!wants) {
        if (m_timerService)
            m_timerService->KillTimer(m_timer);
        m_timer = 0;
        return;
    }
    m_timerService = &Timers();
    // Starting from now keeps the first step from counting the time the pointer stood still.
    m_lastStepMs = GameClock().NowMs();
    m_timer = m_timerService->SetTimer(kStepMs, [this](TimerId) { Step(GameClock().NowMs()); });
}

void PointerDriver::Step(std::uint64_t nowMs)
{
    // A clock that went back gives zero. A late step counts at most 250 ms, so a 2-second pause
    // moves the pointer only as far as 250 ms would.
    const std::uint64_t elapsedMs = std::min(nowMs > m_lastStepMs ? nowMs - m_lastStepMs : 0, kLongestStepMs);
    m_lastStepMs = nowMs;
    double speedX = StickSpeed(m_stickX);
    double speedY = StickSpeed(m_stickY);
    if (const unsigned held = m_keyDirections | m_padDirections) {
        // Held directions speed up from slow to full over kAccelerationMs.
        const double heldMs = double(nowMs > m_directionSinceMs ? nowMs - m_directionSinceMs : 0);
        const double ramp = std::min(heldMs / kAccelerationMs, 1.0);
        // After 600 ms held, ramp 0.5 gives 60 + 740 * 0.5 = 430 pixels a second, which is 8.6
        // pixels for a 20 ms step.
        const double speed = kSlowSpeedPixelsPerSecond + (kFullSpeedPixelsPerSecond - kSlowSpeedPixelsPerSecond) * ramp;
        // When both are held, right wins over left and down over up; stick and direction speeds
        // add.
        speedX += (held & kRight) ? speed : (held & kLeft) ? -speed : 0.0;
        speedY += (held & kDown) ? speed : (held & kUp) ? -speed : 0.0;
    }
    const double seconds = double(elapsedMs) / 1000.0;
    m_exactX = std::clamp(m_exactX + speedX * seconds, 0.0, double(m_width - 1));
    m_exactY = std::clamp(m_exactY + speedY * seconds, 0.0, double(m_height - 1));
    // Flooring picks the pixel the exact position lies in, so the sink hears only when a whole
    // pixel is crossed.
    const int x = int(std::floor(m_exactX));
    const int y = int(std::floor(m_exactY));
    if (x == m_x && y == m_y)
        return;
    m_x = x;
    m_y = y;
    SendMove();
}

} // namespace bc::platform
