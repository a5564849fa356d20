#include "render/Display.h"

#include "platform/Surface.h"

// FIXME: the window's display set-up replaces this: until then the back buffer
// is a plain surface and presenting shows nothing.
namespace bc {

platform::Surface& BackBuffer()
{
    static platform::Surface backBuffer(kScreenWidth, kScreenHeight);
    return backBuffer;
}

void PresentBackBuffer() { }

} // namespace bc
