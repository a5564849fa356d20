/*
 * Keeps the one installed canvas copy in a function-local static made on first use, which
 * SetCopyToCanvas replaces and CopyToCanvas runs only when it is not empty.
 */
#include "scene/CanvasHook.h"

#include <utility>

namespace bc {
namespace {

CopyToCanvasFunction& InstalledCopy()
{
    static CopyToCanvasFunction copy;
    return copy;
}

} // namespace

void SetCopyToCanvas(CopyToCanvasFunction copy)
{
    InstalledCopy() = std::move(copy);
}

void CopyToCanvas(const platform::Surface& picture, const platform::Rect& source, int offsetX, int offsetY)
{
    if (const CopyToCanvasFunction& copy = InstalledCopy())
        copy(picture, source, offsetX, offsetY);
}

} // namespace bc
