#pragma once

#include "platform/pictures/Rect.h"

#include <functional>

namespace bc {

namespace platform {
class Surface;
}

// How the message "copytocanvas" reaches the global canvas, which lives in a
// layer above the scene: the canvas installs the copy when it exists, and
// until then the message copies nothing.
//
// picture: the object's picture; source: the rectangle of it to copy;
// offsetX, offsetY: where the copy goes on the canvas.
using CopyToCanvasFunction = std::function<void(const platform::Surface& picture, const platform::Rect& source,
    int offsetX, int offsetY)>;

// Installs the copy; an empty function removes it.
void SetCopyToCanvas(CopyToCanvasFunction copy);
// Runs the installed copy, if any.
void CopyToCanvas(const platform::Surface& picture, const platform::Rect& source, int offsetX, int offsetY);

} // namespace bc
