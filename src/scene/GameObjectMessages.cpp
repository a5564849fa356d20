#include "scene/GameObject.h"

#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "scene/CanvasHook.h"
#include "scene/DispatchDepth.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectVerbs.h"
#include "scene/SceneReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {

constexpr int kCanvasSide = 512;

// The pieces from the third on, joined again: the payload that goes down.
std::string Payload(const std::vector<std::string>& pieces)
{
    std::string payload;
    for (std::size_t i = 2; i < pieces.size(); ++i) {
        if (i > 2)
            payload += '_';
        payload += pieces[i];
    }
    return payload;
}

// Three colour pieces from the second on; nothing when one is not a number in range.
std::optional<platform::Pixel> ColourPieces(const std::vector<std::string>& pieces)
{
    int channel[3] = {};
    for (int i = 0; i < 3; ++i) {
        std::optional<std::int32_t> value = ParseInt32(pieces[1 + static_cast<std::size_t>(i)]);
        if (!value || *value < 0 || *value > 255)
            return std::nullopt;
        channel[i] = *value;
    }
    return platform::MakePixel(channel[0], channel[1], channel[2]);
}

// Halves go to the even neighbour, as every number of the game rounds.
int HalfToEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

void GameObject::HandleMessage(const std::string& message, GameObject*, bool verifyMode, bool& isValid)
{
    // The game is ending: nothing of the event that decided it acts any more.
    if (g_bShutDownPending)
        return;
    DispatchDepth depth(*this, message);
    if (depth.Refused())
        return;
    // A handler below may release this object (a screen change, a removal).
    std::shared_ptr<GameObject> keepAlive = weak_from_this().lock();

    const std::vector<std::string> pieces = SplitNonEmpty(message, "_");
    if (pieces.empty())
        return;
    const std::string& verb = pieces[0];
    auto takes = [&](const MessageVerb& row) { return VerbMatches(row, message, verb); };
    auto up = [&] { GameObject::NotifyParent(message, verifyMode, isValid); };
    // False, reported, when the message is too short for its verb.
    auto has = [&](std::size_t count) {
        if (pieces.size() >= count)
            return true;
        ReportSceneProblem(*this, "message '" + message + "' lacks the pieces its verb needs; ignored");
        return false;
    };
    // Applies the action to every child whose name (or type) is the second piece; false when none is.
    auto forChildren = [&](bool byType, auto action) {
        bool any = false;
        for (const GameObjectPtr& child : m_cChildren.Snapshot()) {
            if (g_bShutDownPending)
                break;
            if (EqualsNoCase(byType ? child->ObjectType() : child->ObjectName(), pieces[1])) {
                action(*child);
                any = true;
            }
        }
        return any;
    };
    auto setVisible = [](bool visible) { return [visible](GameObject& child) { child.Visible(visible); }; };

    if (takes(ObjectVerb("showobj"))) {
        if (has(2) && !forChildren(false, setVisible(true)))
            up();
    } else if (takes(ObjectVerb("runscript"))) {
        if (has(2))
            RunNamedScript(pieces[1]);
    } else if (takes(ObjectVerb("useraction"))) {
        if (has(2))
            GameObject::UpdateGameObject(-1, -1, pieces[1]);
    } else if (takes(ObjectVerb("hidetype"))) {
        if (has(2)) {
            forChildren(true, setVisible(false));
            up();
        }
    } else if (takes(ObjectVerb("turnofftype"))) {
        if (has(2)) {
            forChildren(true, [](GameObject& child) {
                child.Visible(false);
                child.TurnOff();
            });
            up();
        }
    } else if (takes(ObjectVerb("turnontype"))) {
        if (has(2)) {
            forChildren(true, [](GameObject& child) {
                child.Visible(true);
                child.TurnOn();
            });
            up();
        }
    } else if (takes(ObjectVerb("hideobj"))) {
        if (has(2)) {
            forChildren(false, setVisible(false));
            up();
        }
    } else if (takes(ObjectVerb("addglobalobj"))) {
        if (has(2))
            if (GameObjectPtr global = GetGlobalObject(pieces[1]))
                DerivedObject().AddChildObject(global);
    } else if (takes(ObjectVerb("showtype"))) {
        if (has(2))
            forChildren(true, setVisible(true));
    } else if (takes(ObjectVerb("totype"))) {
        if (has(3)) {
            const std::string payload = Payload(pieces);
            if (!forChildren(true, [&](GameObject& child) { child.HandleMessage(payload, this, verifyMode, isValid); }))
                up();
        }
    } else if (takes(ObjectVerb("toobj"))) {
        if (has(3)) {
            const std::string payload = Payload(pieces);
            const bool delivered
                = forChildren(false, [&](GameObject& child) { child.HandleMessage(payload, this, verifyMode, isValid); });
            // The doctor is found wherever the message was sent from; other names are dropped.
            if (!delivered && EqualsNoCase(pieces[1], "doctor"))
                if (GameObjectPtr doctor = GetGlobalObject("doctor"))
                    doctor->HandleMessage(payload, this, verifyMode, isValid);
        }
    } else if (takes(ObjectVerb("toscreen"))) {
        up();
    } else if (takes(ObjectVerb("runstate"))) {
        if (has(2))
            RunStateAndReturn(pieces[1]);
    } else if (takes(ObjectVerb("copytocanvas"))) {
        CopyCurrentFramesToCanvas();
    } else if (takes(ObjectVerb("processstate")) || takes(ObjectVerb("changestate"))) {
        if (has(2))
            DerivedObject().ProcessState(pieces[1]);
    } else if (takes(ObjectVerb("fillcolor"))) {
        if (has(4)) {
            std::optional<platform::Pixel> colour = ColourPieces(pieces);
            if (!colour)
                ReportSceneProblem(*this, "message '" + message + "': colours must be numbers from 0 to 255; ignored");
            else if (platform::Surface* picture = g_bDirectDraw ? WritablePicture() : nullptr)
                picture->BltColorFill(platform::Rect { 0, 0, m_nWidth, m_nHeight }, *colour);
        }
    } else if (takes(ObjectVerb("cs"))) {
        up();
    } else if (takes(ObjectVerb("specialeffect"))) {
        // Effects are drawn by no display path of the game.
    } else if (takes(ObjectVerb("removeobj"))) {
        if (has(2) && !forChildren(false, [&](GameObject& child) { GameObject::RemoveChild(child.ObjectName()); }))
            up();
    } else if (takes(ObjectVerb("incrementstate"))) {
        GameObject::Interpret("change <incrementstate>", false, isValid);
    } else if (takes(ObjectVerb("rundoctorstate"))) {
        GameObject::Interpret("mtp toobj_doctor_runstate_<currentstate><objectname>", false, isValid);
    } else if (takes(ObjectVerb("getcoords"))) {
        // Accepted; nothing answers it.
    } else if (takes(ObjectVerb("changebitmapcolor"))) {
        if (has(4)) {
            std::optional<platform::Pixel> colour = ColourPieces(pieces);
            if (!colour)
                ReportSceneProblem(*this, "message '" + message + "': colours must be numbers from 0 to 255; ignored");
            else
                RecolourPicture(platform::PixelRed(*colour), platform::PixelGreen(*colour), platform::PixelBlue(*colour));
        }
    } else {
        up();
    }
}

void GameObject::NotifyParent(const std::string& message, bool verifyMode, bool& isValid)
{
    if (g_bShutDownPending)
        return;
    if (auto parent = Parent())
        parent->HandleMessage(message, this, verifyMode, isValid);
}

void GameObject::NotifyChild(const std::string& message, const std::string& className)
{
    for (const GameObjectPtr& child : m_cChildren.Snapshot()) {
        if (g_bShutDownPending)
            return;
        if (!EqualsNoCase(child->ObjectType(), className))
            continue;
        bool isValid = false;
        child->HandleMessage(message, this, false, isValid);
    }
}

void GameObject::RecolourPicture(int red, int green, int blue)
{
    platform::Surface* picture = WritablePicture();
    if (!picture)
        return;
    // The shape is taken from the picture as its file gives it, not from the
    // surface: a colour equal to the key grey blanks the surface, and the next
    // colour must bring the shape back. Taken afresh each time, because a
    // global picture's surface is shared and may show another object's colour.
    // A file that cannot be read now leaves the surface as its own shape.
    const bool named = !m_strPictureName.empty() && !IsNothing(m_strPictureName);
    const platform::SharedPicture asLoaded = named ? LoadSharedDisplayPicture(g_strGamePath + m_strPictureName)
                                                   : platform::SharedPicture {};
    const platform::Surface* shape = asLoaded.Ok() && !asLoaded.surface->IsLost() ? asLoaded.surface.get() : nullptr;
    platform::LockedPixels locked;
    if (picture->Lock(locked) != platform::SurfaceResult::Ok) {
        // Nothing else runs while a handler does, so a busy or lost surface stays so: give up.
        ReportSceneProblem(*this, "picture cannot be locked for a colour change; unchanged");
        return;
    }
    // The surface's own key and depth: at 16 bits a pixel both are reduced.
    const platform::Pixel key = picture->ColorKey().value_or(kTransparentGrey);
    const platform::Pixel colour = platform::ReducePixel(platform::MakePixel(red, green, blue), picture->Depth());
    const int rows = std::min({ int { m_nHeight }, locked.height, shape ? shape->Height() : locked.height });
    const int columns = std::min({ int { m_nWidth }, locked.width, shape ? shape->Width() : locked.width });
    for (int y = 0; y < rows; ++y) {
        platform::Pixel* row = locked.Row(y);
        const platform::Pixel* from = shape ? shape->Row(y).data() : row;
        for (int x = 0; x < columns; ++x)
            if ((from[x] & 0xFFFFFFu) != key)
                row[x] = (row[x] & 0xFF000000u) | colour;
    }
    picture->Unlock();
}

void GameObject::CopyCurrentFramesToCanvas() const
{
    if (m_cCurrentFrames.empty())
        return;
    // The plain-window path holds the picture in memory instead of a surface.
    const platform::Surface* picture = m_ptrSurfaceDD ? m_ptrSurfaceDD.get() : m_hPictureBitmap.get();
    if (!picture)
        return;
    const AnimationFrame& frame = *m_cCurrentFrames.back();
    const platform::Rect source { frame.textureX, frame.textureY, frame.textureX + frame.width,
        frame.textureY + frame.height };
    CopyToCanvas(*picture, source, HalfToEven((kCanvasSide - m_nWidth) / 2.0),
        HalfToEven((kCanvasSide - m_nHeight) / 2.0));
}

} // namespace bc
