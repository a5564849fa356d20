#include "render/Inspector.h"

#include "logic/GameLogicLayer.h"
#include "render/OverlayCanvas.h"
#include "scene/AnimationFrame.h"
#include "scene/GameObject.h"
#include "shell/Strings.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace bc {
namespace {

using platform::MakePixel;
using platform::Pixel;

// One colour per screen, and one for regions, so that layers can be told apart.
constexpr Pixel kCurrentColour = MakePixel(255, 220, 0);
constexpr Pixel kToolsColour = MakePixel(0, 220, 255);
constexpr Pixel kCursorsColour = MakePixel(255, 0, 220);
constexpr Pixel kRegionColour = MakePixel(0, 255, 90);
constexpr Pixel kPanelColour = MakePixel(24, 24, 32);
constexpr Pixel kTextColour = MakePixel(255, 255, 255);

struct ScreenLayer {
    GameObjectPtr screen;
    Pixel colour;
};

// The screens drawn now, bottom up; the absent ones are null.
std::array<ScreenLayer, 3> ShownScreens(const GameLogicLayer& layer)
{
    return { {
        { layer.CurrentScreen(), kCurrentColour },
        { layer.ToolsState() == "on" ? layer.ToolsScreen() : nullptr, kToolsColour },
        { layer.CursorsScreen(), kCursorsColour },
    } };
}

// The regions of the object's current frames, at their places in the picture.
void OutlineRegions(OverlayCanvas& canvas, const GameObject& object, int originX, int originY)
{
    for (const std::shared_ptr<AnimationFrame>& frame : object.CurrentFrames()) {
        const std::vector<Region>* regions = object.RegionsOf(*frame);
        if (!regions)
            continue;
        // A frame that steps an object along may place it anywhere; far off the picture is all the same.
        const int frameX = originX + std::clamp(ResolveFrameCoordinate(object.xpos(), frame->ScreenX), -65536, 65536);
        const int frameY = originY + std::clamp(ResolveFrameCoordinate(object.ypos(), frame->ScreenY), -65536, 65536);
        for (const Region& region : *regions)
            canvas.Outline(frameX + region.X1, frameY + region.Y1, region.X2 - region.X1 + 1, region.Y2 - region.Y1 + 1,
                kRegionColour);
    }
}

// Every visible object below the screen; the screen itself fills the picture and is left out.
void OutlineTree(OverlayCanvas& canvas, const GameObject& object, int originX, int originY, Pixel colour, bool isScreen)
{
    if (!object.Visible())
        return;
    const int left = originX + object.xpos();
    const int top = originY + object.ypos();
    if (!isScreen)
        canvas.Outline(left, top, object.width(), object.height(), colour);
    OutlineRegions(canvas, object, originX, originY);
    for (const auto& child : object.Children())
        if (child.item)
            OutlineTree(canvas, *child.item, left, top, colour, false);
}

struct Hit {
    GameObject* object = nullptr;
    std::vector<const GameObject*> path; // the screen down to the object
    int localX = 0; // the pointer in the coordinates of the object's container
    int localY = 0;
};

// The last object drawn under the pointer (point in the container's coordinates
// of object); trail holds the objects above it.
void FindTopmost(GameObject& object, std::vector<const GameObject*>& trail, int x, int y, const GameLogicLayer& layer,
    Hit& hit)
{
    if (!object.Visible() || object.ObjectName().empty())
        return;
    const bool isCursor = (layer.Cursor() && &object == layer.Cursor().get())
        || (layer.PersonCursor() && &object == layer.PersonCursor().get());
    if (isCursor)
        return;
    trail.push_back(&object);
    if (object.GameObject::AreWeOnTheObject(x, y)) {
        hit.object = &object;
        hit.path = trail;
        hit.localX = x;
        hit.localY = y;
    }
    for (const auto& child : object.Children())
        if (child.item)
            FindTopmost(*child.item, trail, x - object.xpos(), y - object.ypos(), layer, hit);
    trail.pop_back();
}

std::string PathOf(const Hit& hit)
{
    std::string path;
    for (const GameObject* object : hit.path)
        path += (path.empty() ? "" : " > ") + object->ObjectName();
    return path;
}

std::string FrameNames(const GameObject& object)
{
    std::string names;
    for (const std::shared_ptr<AnimationFrame>& frame : object.CurrentFrames())
        names += (names.empty() ? "" : ", ") + frame->Name;
    return names.empty() ? "none" : names;
}

std::string OrNone(const std::string& text)
{
    return text.empty() ? "none" : text;
}

} // namespace

std::vector<std::string> Inspector::Describe(GameLogicLayer& layer, int pointerX, int pointerY)
{
    Hit hit;
    std::vector<const GameObject*> trail;
    for (const ScreenLayer& shown : ShownScreens(layer))
        if (shown.screen)
            FindTopmost(*shown.screen, trail, pointerX, pointerY, layer, hit);
    if (!hit.object)
        return {};
    GameObject& object = *hit.object;
    // Peeking keeps the region the object last saw, which its scripts may read.
    const std::string region = object.PeekCurrentState(hit.localX, hit.localY, "");
    return {
        PathOf(hit),
        "type: " + object.ObjectType(),
        "state: " + OrNone(object.CurrentState()),
        "animation: " + OrNone(object.CurrentAnimation()),
        "frame: " + FrameNames(object),
        "region: " + (region == "nothing" ? std::string("none") : OrNone(region)),
    };
}

void Inspector::Draw(OverlayCanvas& canvas, GameLogicLayer& layer, int pointerX, int pointerY)
{
    for (const ScreenLayer& shown : ShownScreens(layer))
        if (shown.screen)
            OutlineTree(canvas, *shown.screen, 0, 0, shown.colour, true);

    const std::vector<std::string> lines = Describe(layer, pointerX, pointerY);
    if (!lines.empty()) {
        std::size_t longest = 0;
        for (const std::string& line : lines)
            longest = std::max(longest, line.size());
        const int width = static_cast<int>(longest) * OverlayCanvas::kGlyphWidth + 8;
        const int height = static_cast<int>(lines.size()) * OverlayCanvas::kLineHeight + 6;
        // Beside the pointer, turned to the other side near the picture's edges.
        int left = pointerX + 18;
        int top = pointerY + 18;
        if (left + width > canvas.Width())
            left = std::max(0, pointerX - 18 - width);
        if (top + height > canvas.Height())
            top = std::max(0, pointerY - 18 - height);
        canvas.Fill(left, top, width, height, kPanelColour);
        canvas.Outline(left, top, width, height, kTextColour);
        for (std::size_t i = 0; i < lines.size(); ++i)
            canvas.Text(left + 4, top + 3 + static_cast<int>(i) * OverlayCanvas::kLineHeight, lines[i], kTextColour);
    }
}

} // namespace bc
