/*
 * Draws an object's current animation frames onto a target surface and then, recursively, its
 * visible children. There are two paths. RefreshDirectXDD copies from the object's display surface
 * and clips each frame to the target's bounds. Refresh copies from the in-memory picture without
 * clipping. Children get this object's own position as their offset, so their coordinates are read
 * relative to it.
 */
#include "scene/GameObject.h"

#include "platform/pictures/Surface.h"
#include "scene/FramePlan.h"
#include "shell/Strings.h"

namespace bc {
namespace {

// Where a frame puts its left and top edges for an object at (x, y).
void FramePlacement(const GameObject& object, const AnimationFrame& frame, int& left, int& top)
{
    left = ResolveFrameCoordinate(object.xpos(), frame.ScreenX);
    top = ResolveFrameCoordinate(object.ypos(), frame.ScreenY);
}

bool HasPicture(const std::string& pictureName)
{
    return !pictureName.empty() && !IsNothing(pictureName);
}

} // namespace

void GameObject::RefreshDirectXDD(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY)
{
    // An invisible object returns before its children are visited, so it hides its whole subtree.
    if (!m_bVisible)
        return;
    if (HasPicture(m_strPictureName) && m_ptrSurfaceDD) {
        const int surfaceWidth = target.Width();
        const int surfaceHeight = target.Height();
        for (const std::shared_ptr<AnimationFrame>& frame : m_cCurrentFrames) {
            int left = 0;
            int top = 0;
            FramePlacement(*this, *frame, left, top);
            // The offset is added in 64 bits so that the sum cannot overflow int before
            // BoundedRectOfSize bounds it.
            platform::Rect dest = platform::BoundedRectOfSize(std::int64_t { left } + offsetX, std::int64_t { top } + offsetY,
                frame->width, frame->height);
            platform::Rect source = platform::BoundedRectOfSize(frame->textureX, frame->textureY, frame->width, frame->height);
            // Each clipped edge moves the matching source edge by the same amount, so the pixels
            // stay aligned. For example, dest.left of -5 becomes 0 and source.left grows by 5.
            if (dest.left < 0) {
                source.left -= dest.left;
                dest.left = 0;
            }
            if (dest.right > surfaceWidth) {
                source.right -= dest.right - surfaceWidth;
                dest.right = surfaceWidth;
            }
            if (dest.top < 0) {
                source.top -= dest.top;
                dest.top = 0;
            }
            if (dest.bottom > surfaceHeight) {
                source.bottom -= dest.bottom - surfaceHeight;
                dest.bottom = surfaceHeight;
            }
            // This replacement happens after clipping, so a frame with IsVirt set always copies
            // from the 1x1 corner of the picture into the clipped destination.
            if (frame->IsVirt)
                source = platform::Rect { 0, 0, 1, 1 };
            // When the copy fails because the surface was lost, the picture is reloaded. This
            // frame is not redrawn in this pass.
            if (!FramePlan::Copy(target, dest, *m_ptrSurfaceDD, source, true) && m_ptrSurfaceDD->IsLost())
                LoadPictureSurface(true);
        }
    }
    // Children are drawn after this object's frames, so they appear on top. Their offset is only
    // this object's position, not the offset passed in.
    for (const auto& child : m_cChildren)
        if (child.item->Visible())
            child.item->RefreshDirectXDD(target, m_nX, m_nY);
}

void GameObject::Refresh(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY)
{
    if (!m_bVisible)
        return;
    if (HasPicture(m_strPictureName) && m_hPictureBitmap) {
        for (const std::shared_ptr<AnimationFrame>& frame : m_cCurrentFrames) {
            int left = 0;
            int top = 0;
            FramePlacement(*this, *frame, left, top);
            const platform::Rect source
                = platform::BoundedRectOfSize(frame->textureX, frame->textureY, frame->width, frame->height);
            // The destination takes the source's size and is not clipped against the target.
            const platform::Rect dest = platform::BoundedRectOfSize(platform::BoundedCoordinate(std::int64_t { left } + offsetX),
                platform::BoundedCoordinate(std::int64_t { top } + offsetY), source.Width(), source.Height());
            FramePlan::Copy(target, dest, *m_hPictureBitmap, source, false);
        }
    }
    for (const auto& child : m_cChildren)
        if (child.item->Visible())
            child.item->Refresh(target, m_nX, m_nY);
}

} // namespace bc
