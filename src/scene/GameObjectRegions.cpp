#include "scene/GameObject.h"

#include "platform/pictures/Rect.h"
#include "platform/pictures/Surface.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"

#include <climits>
#include <cstdint>

namespace bc {
namespace {

// Where a frame stands for an object at its present position.
// Positions come from data files and may be anywhere in the int range, so
// hit tests work in 64 bits.
struct FramePlace {
    std::int64_t left = 0;
    std::int64_t top = 0;
};

// The distance from an edge to a point, held within the bound of rectangle
// edges so that passing it on to children never overflows.
int OffsetFrom(int point, int edge)
{
    return platform::BoundedCoordinate(std::int64_t { point } - edge);
}

FramePlace PlaceOf(const GameObject& object, const AnimationFrame& frame)
{
    return { ResolveFrameCoordinate(object.xpos(), frame.ScreenX), ResolveFrameCoordinate(object.ypos(), frame.ScreenY) };
}

} // namespace

std::vector<Region> GameObject::LoadRegionFile(const std::string& path)
{
    std::vector<Region> regions;
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file || file->AtEnd())
        return regions;
    std::string name = Trim(file->ReadLine());
    if (IsNothing(name))
        return regions;
    while (!file->AtEnd()) {
        const int nameLine = file->LineNumber();
        std::string fields[4];
        int count = 0;
        while (count < 4 && !file->AtEnd())
            fields[count++] = file->ReadLine();
        if (count < 4) {
            ReportDataProblem(path, nameLine, "region '" + name + "' is cut short; skipped");
            break;
        }
        Region region;
        region.Name = name;
        std::int16_t* corners[] = { &region.X1, &region.Y1, &region.X2, &region.Y2 };
        bool numbers = true;
        for (int i = 0; i < 4; ++i) {
            std::optional<std::int16_t> value = ReadInt16Field(fields[i], path, nameLine + 1 + i);
            numbers = numbers && value.has_value();
            *corners[i] = value.value_or(0);
        }
        if (numbers)
            regions.push_back(std::move(region));
        else
            ReportDataProblem(path, nameLine, "region '" + name + "' skipped");
        if (file->AtEnd())
            break;
        name = Trim(file->ReadLine());
    }
    return regions;
}

bool GameObject::TexturePointShows(const AnimationFrame& frame, int localX, int localY) const
{
    // The accelerated path keeps no picture in memory: every point of the frame counts.
    if (g_bDirectDraw)
        return true;
    // A texture point outside the picture shows nothing.
    const std::int64_t textureX = std::int64_t { frame.textureX } + localX;
    const std::int64_t textureY = std::int64_t { frame.textureY } + localY;
    if (textureX < 0 || textureY < 0 || textureX > INT_MAX || textureY > INT_MAX)
        return false;
    std::optional<platform::Pixel> pixel = m_hPictureBitmap->GetPixel(int(textureX), int(textureY));
    return pixel && (*pixel & 0xFFFFFFu) != (g_nTransparentColour & 0xFFFFFFu);
}

bool GameObject::AreWeOnTheObject(int x, int y)
{
    if (g_bDirectDraw ? !m_ptrSurfaceDD : !m_hPictureBitmap)
        return false;
    const std::int64_t dx = std::int64_t { x } - m_nX;
    if (y == -1)
        return dx >= 0 && dx < m_nWidth;
    const std::int64_t dy = std::int64_t { y } - m_nY;
    // The right and bottom edges pass here; the frame test below excludes them.
    if (dx < 0 || dy < 0 || dx > m_nWidth || dy > m_nHeight)
        return false;
    for (const std::shared_ptr<AnimationFrame>& frame : m_cCurrentFrames) {
        const FramePlace place = PlaceOf(*this, *frame);
        if (place.left < x && x < place.left + frame->width && place.top < y && y < place.top + frame->height
            && TexturePointShows(*frame, int(x - place.left), int(y - place.top)))
            return true;
    }
    return false;
}

std::string GameObject::FindRegionAt(int x, int y)
{
    if (m_cFrameRegions.Empty()) {
        m_strCurrentRegion.clear();
        return "";
    }
    const AnimationFrame* hit = nullptr;
    int localX = 0;
    int localY = 0;
    const bool havePicture = g_bDirectDraw || m_hPictureBitmap;
    for (const std::shared_ptr<AnimationFrame>& frame : m_cCurrentFrames) {
        const FramePlace place = PlaceOf(*this, *frame);
        if (place.left <= x && x <= place.left + frame->width && place.top <= y && y <= place.top + frame->height
            && havePicture && TexturePointShows(*frame, int(x - place.left), int(y - place.top))) {
            hit = frame.get();
            localX = int(x - place.left);
            localY = int(y - place.top);
        }
    }
    const std::vector<Region>* regions = hit ? RegionsOf(*hit) : nullptr;
    if (!regions || regions->empty()) {
        m_strCurrentRegion.clear();
        return "";
    }
    // Regions may overlap: the last one in the file that holds the point wins.
    std::string found;
    for (const Region& region : *regions) {
        if (region.X1 <= localX && localX <= region.X2 && region.Y1 <= localY && localY <= region.Y2) {
            m_strCurrentRegion = region.Name;
            found = region.Name;
        }
    }
    return found;
}

const std::vector<Region>* GameObject::RegionsOf(const AnimationFrame& frame) const
{
    if (m_cFrameRegions.Empty() || IsNothing(frame.RegionName))
        return nullptr;
    return m_cFrameRegions.Find(frame.RegionName);
}

std::string GameObject::PeekCurrentState(int x, int y, const std::string& action)
{
    if (!GameObject::AreWeOnTheObject(x, y))
        return "nothing";
    const std::string keep = m_strCurrentRegion;
    std::string region = FindRegionAt(x, y);
    m_strCurrentRegion = keep;
    return region + action;
}

void GameObject::UpdateGameObject(int x, int y, const std::string& action)
{
    // Once a script has decided that the game ends, no other object hears of the event.
    if (g_bShutDownPending)
        return;
    // A script below may remove this object from its container.
    std::shared_ptr<GameObject> keepAlive = weak_from_this().lock();
    std::string value;
    if (x == -1 && y == -1 && m_bVisible)
        value = action;
    else if (m_bVisible && GameObject::AreWeOnTheObject(x, y))
        value = FindRegionAt(x, y) + action;
    else
        value = action + "not";
    m_strLastAction = value;
    RunCurrentStateScript(value);
    for (const GameObjectPtr& child : m_cChildren.Snapshot())
        if (child->Visible() && !g_bShutDownPending)
            child->UpdateGameObject(OffsetFrom(x, m_nX), OffsetFrom(y, m_nY), action);
}

} // namespace bc
