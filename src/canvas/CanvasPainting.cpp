/*
 * Turns the painting screen's messages and pointer actions into edits of the canvas surface.
 * HandleMessage sets the colour, brush, pen and mode fields and answers the menus through Send.
 * While edit mode is on, UpdateGameObject uses those fields to paint on clicks and drags. Each
 * click inside the painting first stores the painting in the shared undo ring, which Undo walks
 * back through. The pointer's screen position is shifted by the canvas's left and top before
 * painting, which works in the painting's own pixels.
 */
#include "canvas/CanvasObject.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasVerbs.h"
#include "platform/pictures/Surface.h"
#include "platform/runtime/Random.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectFactory.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"

#include <cmath>
#include <limits>

// The canvas's messages, the pointer, and painting: pens, the flood fill,
// copies onto the canvas and the undo ring.
namespace bc {
namespace {

// Where the pen lands from the pointer: the top-left corner of the cursor picture.
constexpr int kPenOffsetX = 16;
constexpr int kPenOffsetY = 8;
// Where the fill starts from the pointer: the drop of the fill cursor.
constexpr int kFillOffsetX = 8;
constexpr int kFillOffsetY = 4;
// The geometry of a canvas that shows a picture pasted from the global canvas.
constexpr std::int16_t kPastedLeft = 125;
constexpr std::int16_t kPastedTop = 5;
constexpr std::int16_t kPastedWidth = 510;
constexpr std::int16_t kPastedHeight = 465;
constexpr std::int16_t kBorderInset = 2;
// Items are placed at random up to this far into the canvas.
constexpr double kItemSpread = 300.0;
constexpr const char* kTestItemFile = "\\Info\\Introscreen\\orangepaint.txt";

// Nearest whole number, halves to even; nothing when it does not fit 32 bits.
std::optional<int> RoundToInt(double value)
{
    const double rounded = std::nearbyint(value);
    // The test is written as a negated range check so that NaN, which fails every comparison, also
    // gives nothing.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(rounded);
}

} // namespace

void CanvasObject::Send(const std::string& message)
{
    bool isValid = false;
    GameObject::NotifyParent(message, false, isValid);
}

std::string CanvasObject::Triple() const
{
    return std::to_string(m_nRed) + "_" + std::to_string(m_nGreen) + "_" + std::to_string(m_nBlue);
}

void CanvasObject::SendPenCursor(const std::string& penName)
{
    std::string size;
    // The size suffix is added only to names containing "pen" or "stamp", and only for the widths
    // 16 and 32. With penName "pen3", width 16 sends "cursor_pen3Small" and width 24 sends
    // "cursor_pen3".
    if (ContainsNoCase(penName, "stamp") || ContainsNoCase(penName, "pen")) {
        if (m_nBrushWidth == 16)
            size = "Small";
        else if (m_nBrushWidth == 32)
            size = "Med";
    }
    Send("cursor_" + penName + size);
    Send("paintcursor_" + Triple());
}

void CanvasObject::RecolourCurrentPen()
{
    // The eraser paints with its own picture, whatever the colour.
    if (!m_ptrCurrentPen || m_ptrCurrentPen->m_bIsEraser || !m_ptrCurrentPen->m_ptrPenTextureDD
        || !m_ptrCurrentPen->m_hBitmap)
        return;
    platform::Surface& pen = *m_ptrCurrentPen->m_ptrPenTextureDD;
    platform::LockedPixels pixels;
    // A pen surface that cannot be locked keeps its old colour.
    if (pen.Lock(pixels) != platform::SurfaceResult::Ok)
        return;
    // From the shape as loaded: the key grey as a colour blanks the pen, and must not lose its shape.
    RecolourShape(pixels, *m_ptrCurrentPen->m_hBitmap, platform::MakePixel(m_nRed, m_nGreen, m_nBlue));
    pen.Unlock();
}

bool CanvasObject::SetColour(const std::vector<std::string>& pieces, const std::string& message)
{
    std::uint8_t channels[4] = {};
    // Pieces 1 to 4 are red, green, blue and alpha, so "changecolor_255_0_0_0" gives red. Nothing
    // is stored until all four values pass, so one bad value leaves the whole old colour in place.
    for (std::size_t i = 0; i < 4; ++i) {
        std::optional<std::int32_t> value = i + 1 < pieces.size() ? ParseInt32(pieces[i + 1]) : std::nullopt;
        if (!value || *value < 0 || *value > 255) {
            ReportDataProblem("canvas " + m_strName, 0, "message '" + message + "' needs four colour values from 0 to 255; ignored");
            return false;
        }
        channels[i] = static_cast<std::uint8_t>(*value);
    }
    m_nRed = channels[0];
    m_nGreen = channels[1];
    m_nBlue = channels[2];
    m_nAlpha = channels[3];
    return true;
}

void CanvasObject::HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid)
{
    const std::vector<std::string> pieces = SplitNonEmpty(message, "_");
    auto takes = [&](const MessageVerb& row) { return VerbMatches(row, message, {}); };
    // A 16-bit number from piece 1; nothing, reported, when there is none.
    auto size = [&]() -> std::optional<std::int16_t> {
        std::optional<std::int16_t> value = pieces.size() > 1 ? ParseInt16(pieces[1]) : std::nullopt;
        if (!value)
            ReportDataProblem("canvas " + m_strName, 0, "message '" + message + "' needs a size; ignored");
        return value;
    };

    if (takes(VerbRow(kCanvasVerbs, "changecolor"))) {
        if (!SetColour(pieces, message))
            return;
        RecolourCurrentPen();
        Send("toobj_scrollmenustamps_totype_tool_changebitmapcolor_" + Triple());
        Send("toobj_scrollmenupens_totype_tool_changebitmapcolor_" + Triple());
        Send("paintcursor_" + Triple());
    } else if (takes(VerbRow(kCanvasVerbs, "initcolor"))) {
        if (!SetColour(pieces, message))
            return;
        RecolourCurrentPen();
        Send("toobj_scrollmenustamps_totype_tool_changebitmapcolor_" + Triple());
        Send("toobj_scrollmenupens_totype_tool_changebitmapcolor_" + Triple());
    } else if (takes(VerbRow(kCanvasVerbs, "updatecursor"))) {
        Send("paintcursor_" + Triple());
    } else if (takes(VerbRow(kCanvasVerbs, "cpsheight"))) {
        if (std::optional<std::int16_t> height = size())
            m_nBrushHeight = *height;
    } else if (takes(VerbRow(kCanvasVerbs, "cpswidth"))) {
        // Only the width is followed by a new cursor, because SendPenCursor picks its size suffix
        // from the width alone; in fill mode the fill cursor stays.
        if (std::optional<std::int16_t> width = size()) {
            m_nBrushWidth = *width;
            if (m_ptrCurrentPen && !m_bFloodFill)
                SendPenCursor(m_ptrCurrentPen->m_strName);
        }
    } else if (takes(VerbRow(kCanvasVerbs, "hideborder"))) {
        if (m_ptrBorder)
            m_ptrBorder->Visible(false);
    } else if (takes(VerbRow(kCanvasVerbs, "showborder"))) {
        if (m_ptrBorder)
            m_ptrBorder->Visible(true);
    } else if (takes(VerbRow(kCanvasVerbs, "EditOn"))) {
        m_bEditMode = true;
    } else if (takes(VerbRow(kCanvasVerbs, "EditOff"))) {
        m_bEditMode = false;
    } else if (takes(VerbRow(kCanvasVerbs, "floodfill"))) {
        // Either answer turns edit mode on; any second piece other than "on" turns the fill off.
        m_bEditMode = true;
        if (pieces.size() > 1 && EqualsNoCase(pieces[1], "on")) {
            m_bFloodFill = true;
            Send("cursor_floodfillsmall");
            Send("paintcursor_" + Triple());
        } else {
            m_bFloodFill = false;
        }
    } else if (takes(VerbRow(kCanvasVerbs, "pastefromcanvas"))) {
        // A pasted canvas shows a 510 by 465 window at 125, 5, with its border two pixels to the
        // left. It takes the global canvas's whole 512 square at 0, 0.
        Send("totype_invention_getcoords");
        m_nCanvasWidth = kPastedWidth;
        m_nCanvasHeight = kPastedHeight;
        m_nCanvasLeft = kPastedLeft;
        m_nCanvasTop = kPastedTop;
        PlaceBorder(static_cast<std::int16_t>(kPastedLeft - kBorderInset), kPastedTop);
        auto* global = dynamic_cast<CanvasObject*>(g_ptrGlobalCanvas.get());
        if (global && global->m_ptrCanvasTextureDD)
            CopyToCanvas(*global->m_ptrCanvasTextureDD, platform::Rect { 0, 0, kCanvasSide, kCanvasSide }, 0, 0);
    } else if (takes(VerbRow(kCanvasVerbs, "createobject"))) {
        if (pieces.size() > 1)
            CreateItem(pieces[1]);
    } else if (takes(VerbRow(kCanvasVerbs, "changepen"))) {
        // Edit mode is turned on before the lookup, so an unknown name still leaves the canvas
        // editable with its old pen.
        m_bEditMode = true;
        const std::string name = pieces.size() > 1 ? pieces[1] : std::string();
        std::shared_ptr<PenTexture> pen = FindPen(name);
        if (!pen) {
            ReportDataProblem("canvas " + m_strName, 0, "message '" + message + "': no pen or stamp '" + name + "'; ignored");
            return;
        }
        m_ptrCurrentPen = std::move(pen);
        // The eraser keeps its own picture, and no cursor is sent for it.
        if (!m_ptrCurrentPen->m_bIsEraser) {
            RecolourCurrentPen();
            SendPenCursor(name);
        }
    } else if (takes(VerbRow(kCanvasVerbs, "undo"))) {
        m_bEditMode = true;
        Undo();
    } else if (takes(VerbRow(kCanvasVerbs, "background"))) {
        const PictureReference* picture = pieces.size() > 1 ? GetGlobalPicture(pieces[1]) : nullptr;
        if (!picture || !picture->m_ptrPictureDD) {
            ReportDataProblem("canvas " + m_strName, 0, "message '" + message + "' names no global picture; ignored");
            return;
        }
        if (m_ptrCanvasTextureDD) {
            // The same rectangle is used as the source, so the picture's top-left part, the size
            // of the shown area, is laid over the painting with its key colour letting the
            // painting through.
            const platform::Rect area { 0, 0, m_nCanvasWidth, m_nCanvasHeight };
            m_ptrCanvasTextureDD->Blt(area, *picture->m_ptrPictureDD, area, platform::ColourKey::Honour);
        }
    } else {
        ObjectKind::HandleMessage(message, sender, verifyMode, isValid);
    }
}

void CanvasObject::CreateItem(const std::string& name)
{
    // "test" is the only item name acted on; any other name is ignored.
    if (!EqualsNoCase(name, "test"))
        return;
    GameObjectPtr item = CreateGameObject(g_strGamePath + kTestItemFile, 0, weak_from_this().lock());
    if (!item)
        return;
    const double x = std::nearbyint(platform::Rnd() * kItemSpread);
    const double y = std::nearbyint(platform::Rnd() * kItemSpread);
    item->xpos(static_cast<std::int16_t>(x));
    item->ypos(static_cast<std::int16_t>(y));
    item->Visible(true);
    item->TurnOn();
    // The new item is being placed. The next click inside the painting drops it instead of
    // painting, and until then drags with a pen or the eraser move it.
    m_ptrPlacing = item;
    m_cItems.push_back(std::move(item));
}

void CanvasObject::UpdateGameObject(int x, int y, const std::string& action)
{
    if (!m_bEditMode)
        return;
    // The pointer may remove this object from its screen while it is handled.
    std::shared_ptr<GameObject> keepAlive = weak_from_this().lock();
    const double left = m_nCanvasLeft;
    const double top = m_nCanvasTop;
    const double brushWidth = m_nBrushWidth;
    const double brushHeight = m_nBrushHeight;
    if (ContainsNoCase(action, "click")) {
        // Strict bounds, and the brush must fit to the right and below.
        if (left < x && x < left + m_nCanvasWidth - brushWidth / 2 && top < y && y < top + m_nCanvasHeight - brushHeight / 2) {
            bool isValid = false;
            GameObject::Interpret("runsound highlight", false, isValid);
            // The snapshot is taken before any change, even on a click that only drops the placed
            // item, so one undo restores the painting as it was before this click.
            PushUndo();
            if (m_ptrPlacing)
                m_ptrPlacing.reset();
            else if (m_bFloodFill)
                FloodFill(static_cast<float>(x - left - kFillOffsetX), static_cast<float>(y - top - kFillOffsetY));
            else if (m_ptrCurrentPen && m_ptrCurrentPen->m_bIsEraser)
                DrawFill(static_cast<float>(x - left - brushWidth / 2), static_cast<float>(y - top - brushHeight / 2));
            else
                DrawFill(static_cast<float>(x - left - kPenOffsetX), static_cast<float>(y - top - kPenOffsetY));
        }
        // Whether or not it painted, a click on an item takes the item away.
        const int itemX = static_cast<int>(std::clamp<double>(x - left, INT16_MIN, INT16_MAX));
        const int itemY = static_cast<int>(std::clamp<double>(y - top, INT16_MIN, INT16_MAX));
        for (auto it = m_cItems.rbegin(); it != m_cItems.rend(); ++it) {
            if ((*it)->AreWeOnTheObject(itemX, itemY)) {
                GameObjectPtr item = *it;
                item->Visible(false);
                item->TurnOff();
                m_cItems.erase(std::next(it).base());
                break;
            }
        }
    } else if (ContainsNoCase(action, "drag") && !m_bFloodFill && !(m_ptrCurrentPen && m_ptrCurrentPen->m_bIsStamp)) {
        // The eraser too paints by dragging at the pen's offset.
        DrawFill(static_cast<float>(x - left - kPenOffsetX), static_cast<float>(y - top - kPenOffsetY));
        // Drags take no snapshot and are not bounds-checked here, since DrawFill refuses a brush
        // that leaves the painting. The item being placed follows the pen's corner, clamped to 16
        // bits.
        if (m_ptrPlacing) {
            m_ptrPlacing->xpos(static_cast<std::int16_t>(std::clamp<double>(x - left - kPenOffsetX, INT16_MIN, INT16_MAX)));
            m_ptrPlacing->ypos(static_cast<std::int16_t>(std::clamp<double>(y - top - kPenOffsetY, INT16_MIN, INT16_MAX)));
        }
    }
}

void CanvasObject::DrawFill(float x, float y)
{
    if (!m_ptrCurrentPen || !m_ptrCurrentPen->m_ptrPenTextureDD || !m_ptrCanvasTextureDD)
        return;
    const std::optional<int> left = RoundToInt(x);
    const std::optional<int> top = RoundToInt(y);
    if (!left || !top)
        return;
    const platform::Surface& pen = *m_ptrCurrentPen->m_ptrPenTextureDD;
    platform::Surface& canvas = *m_ptrCanvasTextureDD;
    // Refused, as a blit would be, unless it lies wholly inside the painting.
    const std::int64_t right = std::int64_t { *left } + m_nBrushWidth;
    // right and bottom are 64-bit, so a left near the int limit plus the brush cannot overflow.
    const std::int64_t bottom = std::int64_t { *top } + m_nBrushHeight;
    // The test uses the surface's size, not the shown area. On a 512 surface with brush 32, left
    // 479 gives right 511 and paints; left 481 gives 513 and is refused.
    if (*left < 0 || *top < 0 || m_nBrushWidth <= 0 || m_nBrushHeight <= 0 || right > canvas.Width()
        || bottom > canvas.Height())
        return;
    // The whole pen picture is stretched into the brush rectangle. For the eraser the key is
    // ignored, so its pixels, key grey included, replace the painting.
    canvas.Blt(platform::Rect { *left, *top, static_cast<int>(right), static_cast<int>(bottom) }, pen, pen.Bounds(),
        m_ptrCurrentPen->m_bIsEraser ? platform::ColourKey::Ignore : platform::ColourKey::Honour);
}

void CanvasObject::FloodFill(float x, float y)
{
    const std::optional<int> column = RoundToInt(x);
    const std::optional<int> row = RoundToInt(y);
    if (!column || !row || !m_ptrCanvasTextureDD)
        return;
    platform::LockedPixels pixels;
    if (m_ptrCanvasTextureDD->Lock(pixels) != platform::SurfaceResult::Ok)
        return;
    // The fill is bounded by the shown width and height, not by the surface. The surface is
    // unlocked only after a lock that succeeded.
    m_visited.Fill(pixels, m_nCanvasWidth, m_nCanvasHeight, *column, *row, platform::MakePixel(m_nRed, m_nGreen, m_nBlue));
    m_ptrCanvasTextureDD->Unlock();
}

void CanvasObject::CopyToCanvas(const platform::Surface& picture, const platform::Rect& source, double xpos, double ypos)
{
    if (!m_ptrCanvasTextureDD)
        return;
    // The whole square is cleared first, so a position that does not fit an int leaves the
    // painting blank.
    m_ptrCanvasTextureDD->BltColorFill(platform::Rect { 0, 0, kCanvasSide, kCanvasSide }, kTransparentGrey);
    const std::optional<int> x = RoundToInt(xpos);
    const std::optional<int> y = RoundToInt(ypos);
    if (x && y)
        m_ptrCanvasTextureDD->BltFast(*x, *y, picture, source, platform::ColourKey::Honour);
}

void CanvasObject::PushUndo()
{
    // Slots run from 1 to 5 and wrap from 5 back to 1, while levels count up to 5. After seven
    // pushes the slot is 2 and the levels are 5. Both advance even when no snapshot can be
    // written.
    m_nUndoSlot = static_cast<std::int16_t>(m_nUndoSlot + 1 > kUndoLevels ? 1 : m_nUndoSlot + 1);
    m_nUndoLevels = static_cast<std::int16_t>(std::min(m_nUndoLevels + 1, kUndoLevels));
    if (static_cast<std::size_t>(m_nUndoSlot) > g_aUndoBuffers.size() || !m_ptrCanvasTextureDD)
        return;
    const std::shared_ptr<PenTexture>& snapshot = g_aUndoBuffers[static_cast<std::size_t>(m_nUndoSlot - 1)];
    if (!snapshot || !snapshot->m_ptrPenTextureDD)
        return;
    const platform::Rect square { 0, 0, kCanvasSide, kCanvasSide };
    // Clearing before a keyed copy makes the snapshot equal to the painting: the painting's key
    // grey pixels stay as the cleared grey.
    snapshot->m_ptrPenTextureDD->BltColorFill(square, kTransparentGrey);
    snapshot->m_ptrPenTextureDD->BltFast(0, 0, *m_ptrCanvasTextureDD, square, platform::ColourKey::Honour);
}

void CanvasObject::Undo()
{
    // With no levels left, the count stays at 0 and nothing changes.
    --m_nUndoLevels;
    if (m_nUndoLevels < 0) {
        m_nUndoLevels = 0;
        return;
    }
    // The slot's snapshot is the painting from before the latest click. After three pushes, undo
    // restores slot 3 and steps back to slot 2; from slot 1 it steps to 5.
    if (m_nUndoSlot >= 1 && static_cast<std::size_t>(m_nUndoSlot) <= g_aUndoBuffers.size() && m_ptrCanvasTextureDD) {
        const std::shared_ptr<PenTexture>& snapshot = g_aUndoBuffers[static_cast<std::size_t>(m_nUndoSlot - 1)];
        if (snapshot && snapshot->m_ptrPenTextureDD)
            m_ptrCanvasTextureDD->BltFast(0, 0, *snapshot->m_ptrPenTextureDD,
                platform::Rect { 0, 0, kCanvasSide, kCanvasSide }, platform::ColourKey::Ignore);
    }
    m_nUndoSlot = static_cast<std::int16_t>(m_nUndoSlot - 1 <= 0 ? kUndoLevels : m_nUndoSlot - 1);
}

} // namespace bc
