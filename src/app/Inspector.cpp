#include "app/Inspector.h"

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

struct Hit {
    GameObject* object = nullptr;
    std::vector<const GameObject*> path; // the screen down to the object
    int localX = 0; // the pointer in the coordinates of the object's container
    int localY = 0;
};

// One walk of a screen's tree, in the order it is drawn: it outlines every
// visible object below the screen (the screen itself fills the picture and is
// left out) and its regions when there is a canvas, and finds the last object
// drawn under the pointer. Objects without a name, the cursors and what they
// hold are never the one under the pointer.
class TreeWalk {
public:
    TreeWalk(OverlayCanvas* canvas, const GameLogicLayer& layer, int pointerX, int pointerY)
        : m_canvas(canvas), m_layer(layer), m_pointerX(pointerX), m_pointerY(pointerY)
    {
    }

    void Screen(GameObject& screen, Pixel colour) { Visit(screen, 0, 0, colour, true, true); }

    Hit& Found() { return m_hit; }

private:
    // origin: the picture position of the object's container.
    void Visit(GameObject& object, int originX, int originY, Pixel colour, bool isScreen, bool canBeHit)
    {
        if (!object.Visible())
            return;
        const int left = originX + object.xpos();
        const int top = originY + object.ypos();
        if (m_canvas) {
            if (!isScreen)
                m_canvas->Outline(left, top, object.width(), object.height(), colour);
            OutlineRegions(*m_canvas, object, originX, originY);
        }
        canBeHit = canBeHit && !object.ObjectName().empty() && !IsCursor(object);
        if (canBeHit) {
            m_trail.push_back(&object);
            const int x = m_pointerX - originX;
            const int y = m_pointerY - originY;
            if (object.GameObject::AreWeOnTheObject(x, y)) {
                m_hit.object = &object;
                m_hit.path = m_trail;
                m_hit.localX = x;
                m_hit.localY = y;
            }
        } else if (!m_canvas) {
            return;
        }
        for (const auto& child : object.Children())
            if (child.item)
                Visit(*child.item, left, top, colour, false, canBeHit);
        if (canBeHit)
            m_trail.pop_back();
    }

    bool IsCursor(const GameObject& object) const
    {
        return (m_layer.Cursor() && &object == m_layer.Cursor().get())
            || (m_layer.PersonCursor() && &object == m_layer.PersonCursor().get());
    }

    OverlayCanvas* m_canvas;
    const GameLogicLayer& m_layer;
    int m_pointerX;
    int m_pointerY;
    std::vector<const GameObject*> m_trail; // the objects above the one visited
    Hit m_hit;
};

// Walks the screens shown, bottom up.
Hit Walk(OverlayCanvas* canvas, GameLogicLayer& layer, int pointerX, int pointerY)
{
    TreeWalk walk(canvas, layer, pointerX, pointerY);
    for (const ScreenLayer& shown : ShownScreens(layer))
        if (shown.screen)
            walk.Screen(*shown.screen, shown.colour);
    return std::move(walk.Found());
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

// The lines shown beside the pointer for what the walk found.
std::vector<std::string> LinesFor(const Hit& hit)
{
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

} // namespace

std::vector<std::string> Inspector::Describe(GameLogicLayer& layer, int pointerX, int pointerY)
{
    return LinesFor(Walk(nullptr, layer, pointerX, pointerY));
}

void Inspector::Draw(OverlayCanvas& canvas, GameLogicLayer& layer, int pointerX, int pointerY)
{
    const std::vector<std::string> lines = LinesFor(Walk(&canvas, layer, pointerX, pointerY));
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
