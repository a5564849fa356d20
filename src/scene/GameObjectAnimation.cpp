/*
 * Reads an object's animation file and its frame file, keeps the picture in place on both drawing
 * paths, and steps the current animation. LoadAnimationFile reads the picture line, then the frame
 * file through LoadFrameFile, then the animation records, so every frame is in m_cFrames before
 * the animations that name it are checked. ChangeAnimationState resets the chosen state and either
 * shows its only frame set or starts the animation timer, then runs one step at once. Each step
 * copies the leading frame's texture origin, position and size into the object, and calls
 * OnStateDone once the loop or the last sound has ended. m_ptrSurfaceDD may be shared read-only;
 * WritablePicture makes a private copy on the first write.
 */
#include "scene/GameObject.h"

#include "audio/SoundState.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/PictureCache.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/MessageBox.h"
#include "scene/AnimationState.h"
#include "scene/BitmapObject.h"
#include "scene/GlobalRegistries.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"
#include "shell/Version.h"

#include <algorithm>

namespace bc {
namespace {

// Clamps to the 16-bit range: 40000 becomes 32767 and -40000 becomes -32768.
std::int16_t Saturate16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

// Sums of two 32-bit fields, kept within 32 bits.
std::int32_t Saturate32(std::int64_t value)
{
    // The sum is formed in 64 bits, so INT32_MAX + 1 stays INT32_MAX instead of wrapping.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// One line of the frame file's x or y grammar: the position code and, where
// the line gives one, the size of the object while the frame leads.
void ParseCoordinateLine(const std::string& line, bool isX, const std::string& file, int lineNumber,
    std::int32_t& screen, std::int32_t& setSize)
{
    // An unreadable field counts as 0.
    auto number16 = [&](const std::string& field) -> std::int32_t {
        return ReadInt16Field(field, file, lineNumber).value_or(0);
    };
    // The "position\size" form, with backslash tried before slash: "stable\120" gives screen -1
    // and setSize 120, and "30/64" gives 30 and 64. In every other form setSize is left untouched.
    for (const char* separator : { "\\", "/" }) {
        if (line.find(separator) == std::string::npos)
            continue;
        std::string text = SF_remove(line, " ");
        std::string position = SF_splitLeft(text, separator);
        screen = ContainsNoCase(position, "stable") ? -1 : number16(position);
        setSize = number16(SF_splitRight(text, separator));
        return;
    }
    // No '+': the whole line is the position, and "stable" anywhere in it gives -1.
    if (line.find('+') == std::string::npos) {
        screen = ContainsNoCase(line, "stable") ? -1 : ReadInt32Field(line, file, lineNumber).value_or(0);
        return;
    }
    // The "a+b" form: with a number first the result is the saturated sum, so "10+5" gives 15.
    std::string text = SF_remove(line, " ");
    std::string first = SF_splitLeft(text, "+");
    std::int32_t second = ReadInt32Field(SF_splitRight(text, "+"), file, lineNumber).value_or(0);
    if (!ContainsNoCase(first, "stable")) {
        screen = Saturate32(std::int64_t { ReadInt32Field(first, file, lineNumber).value_or(0) } + second);
        return;
    }
    if (isX && second == 0) {
        // Once this ended the program; the frame now simply stays in place.
        platform::ShowMessageBox("Error: Cannot have the line 'stable+0'", kApplicationTitle);
        ReportDataProblem(file, lineNumber, "'stable+0' is not allowed; taken as 'stable'");
        screen = -1;
        return;
    }
    // "stable+8" gives -8. The negation is done in 64 bits before saturating.
    screen = Saturate32(-std::int64_t { second });
}

} // namespace

// Add keeps the first entry for a key; unlike in the file loader, a refused key goes unreported
// here.
void GameObject::AddAnimationState(const std::shared_ptr<AnimationState>& state, const std::string& key)
{
    m_cAnimationStates.Add(state, key);
}

// The pointer stays valid while the collection holds the entry; it is null for an unknown name.
AnimationState* GameObject::QueryAnimationState(const std::string& state) const
{
    const std::shared_ptr<AnimationState>* found = m_cAnimationStates.Find(state);
    return found ? found->get() : nullptr;
}

const AnimationFrame* GameObject::QueryFrameState(const std::string& state) const
{
    const std::shared_ptr<AnimationFrame>* found = m_cFrames.Find(state);
    return found ? found->get() : nullptr;
}

// The in-memory picture is preferred over the accelerated surface. The frame's width by height
// rectangle is cut from its texture origin; null when the frame or the picture is missing.
std::unique_ptr<BitmapObject> GameObject::GetFrameAsObject(const std::string& frameName) const
{
    const AnimationFrame* frame = QueryFrameState(frameName);
    const platform::Surface* picture = m_hPictureBitmap ? m_hPictureBitmap.get() : m_ptrSurfaceDD.get();
    if (!frame || !picture)
        return nullptr;
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->GenerateBitmap(*picture, frame->width, frame->height, frame->textureX, frame->textureY);
    return bitmap;
}

// Layout: picture line, frame file line, then records of name, interval, loop state, directive and
// frame-set lines closed by "statedone". A missing or empty file loads nothing.
void GameObject::LoadAnimationFile(const std::string& path)
{
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file || file->AtEnd())
        return;
    m_strPictureName = SF_replace(LoadCurrentDirectory(Trim(file->ReadLine())), "<rootobjectname>", RootObjectName());
    // A picture line that counts as nothing marks the object pictureless and ends loading before
    // frames and animations, so ChangeAnimationState will start no animation.
    if (IsNothing(m_strPictureName)) {
        m_bNoPicture = true;
        return;
    }

    if (!g_bDirectDraw) {
        // The plain-window path keeps the picture in memory; a global picture
        // is read from its own file.
        if (ContainsNoCase(m_strPictureName, "globalpicture_"))
            if (PictureReference* global = GetGlobalPicture(SF_remove(m_strPictureName, "globalpicture_")))
                m_strPictureName = global->m_strObjectPicture;
        const std::string picture = g_strGamePath + m_strPictureName;
        platform::SharedPicture loaded = platform::LoadSharedPicture(picture, {});
        if (loaded.Ok()) {
            m_hPictureBitmap = std::move(loaded.surface);
        } else {
            const DataReferenceScope reference(picture, path, 1);
            ReportPictureProblem(picture, loaded.error);
        }
    } else if (ContainsNoCase(m_strPictureName, "globalpicture_")) {
        const std::string name = SF_remove(m_strPictureName, "globalpicture_");
        if (PictureReference* global = GetGlobalPicture(name)) {
            m_ptrSurfaceDD = global->m_ptrPictureDD;
            m_ptrWritableDD = global->m_ptrPictureDD;
            m_strPictureName = global->m_strObjectPicture;
            LoadPictureSurface(true);
        } else {
            ReportDataProblem(path, 1, "no global picture '" + name + "'");
        }
    } else {
        // restore is false, so the picture is always loaded from the file.
        const DataReferenceScope reference(g_strGamePath + m_strPictureName, path, 1);
        LoadPictureSurface(false);
    }

    // A file holding only the picture line gives the object no frames and no animations.
    if (file->AtEnd())
        return;
    const std::string frameFile = LoadCurrentDirectory(Trim(file->ReadLine()));
    if (!IsNothing(frameFile)) {
        const DataReferenceScope reference(g_strGamePath + frameFile, path, file->LineNumber());
        LoadFrameFile(g_strGamePath + frameFile);
    }

    // Blank lines between records are skipped. A name on the last line ends the whole file.
    while (!file->AtEnd()) {
        const std::string name = Trim(file->ReadLine());
        const int nameLine = file->LineNumber();
        if (name.empty())
            continue;
        if (file->AtEnd()) {
            ReportDataProblem(path, nameLine, "animation '" + name + "' is cut short; skipped");
            return;
        }
        auto state = std::make_shared<AnimationState>();
        state->Name(name);
        // An unreadable interval becomes 0.
        const std::string interval = Trim(file->ReadLine());
        state->Interval(ReadInt16Field(interval, path, file->LineNumber()).value_or(0));
        state->SetLoopState(Trim(file->ReadLine()));
        state->m_strDirective = LoadCurrentDirectory(Trim(file->ReadLine()));
        bool closed = false;
        while (!file->AtEnd()) {
            const std::string line = Trim(file->ReadLine());
            if (EqualsNoCase(line, "statedone")) {
                closed = true;
                break;
            }
            // Each non-empty line is one frame set of space-separated names. Unknown names are
            // reported but kept; SetCurrentFrames later passes over them.
            std::vector<std::string> names = SplitNonEmpty(line, " ");
            if (names.empty())
                continue;
            for (const std::string& frame : names)
                if (!m_cFrames.Contains(frame))
                    ReportDataProblem(path, file->LineNumber(), "frame '" + frame + "' is not in the frame file");
            state->AddFrameSet(std::move(names));
        }
        // Without "statedone" the state is still added, holding every frame set up to the end of
        // the file.
        if (!closed)
            ReportDataProblem(path, nameLine, "animation '" + name + "' has no \"statedone\"");
        if (!m_cAnimationStates.Add(state, name))
            ReportDataProblem(path, nameLine, "animation '" + name + "' appears twice; the first is kept");
    }
}

// A record is nine lines: name, region, x line, y line, textureX, textureY, width, height, and one
// more line.
void GameObject::LoadFrameFile(const std::string& path)
{
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file)
        return;
    while (!file->AtEnd()) {
        const int first = file->LineNumber() + 1;
        std::string lines[9];
        int count = 0;
        while (count < 9 && !file->AtEnd())
            lines[count++] = file->ReadLine();
        // A single blank trailing line ends the file silently; any other short tail is reported.
        if (count < 9) {
            if (!(count == 1 && Trim(lines[0]).empty()))
                ReportDataProblem(path, first, "frame record cut short; skipped");
            return;
        }
        auto frame = std::make_shared<AnimationFrame>();
        frame->Name = Trim(lines[0]);
        const std::string region = Trim(lines[1]);
        // "virtual" marks the frame and loads no regions for it.
        if (EqualsNoCase(region, "virtual")) {
            frame->IsVirt = true;
        } else if (!IsNothing(region)) {
            const std::string regionFile = g_strGamePath + LoadCurrentDirectory(region);
            const DataReferenceScope reference(regionFile, path, first + 1);
            // Remove comes before Add because Add keeps the first entry; this way the regions of
            // the latest record with this name stay.
            m_cFrameRegions.Remove(frame->Name);
            m_cFrameRegions.Add(LoadRegionFile(regionFile), frame->Name);
            frame->RegionName = frame->Name;
        }
        ParseCoordinateLine(Trim(lines[2]), true, path, first + 2, frame->ScreenX, frame->FrameSetWidth);
        ParseCoordinateLine(Trim(lines[3]), false, path, first + 3, frame->ScreenY, frame->FrameSetHeight);
        // The four numbers are 32-bit; an unreadable one becomes 0.
        std::int32_t* numbers[] = { &frame->textureX, &frame->textureY, &frame->width, &frame->height };
        for (int i = 0; i < 4; ++i)
            *numbers[i] = ReadInt32Field(lines[4 + i], path, first + 4 + i).value_or(0);
        if (!m_cFrames.Add(frame, frame->Name))
            ReportDataProblem(path, first, "frame '" + frame->Name + "' appears twice; the first is kept");
    }
}

// restore means the picture may already be in place. Order: an unlost surface is left as it is; a
// writable one is refilled in place; otherwise two shared loads are tried.
void GameObject::LoadPictureSurface(bool restore)
{
    if (IsNothing(m_strPictureName))
        return;
    // The accelerated path keeps no picture in memory.
    m_hPictureBitmap.reset();
    // A shared picture that another object has already put in place.
    if (restore && m_ptrSurfaceDD && !m_ptrSurfaceDD->IsLost())
        return;
    const std::string path = g_strGamePath + m_strPictureName;
    std::string error;
    // A surface of this object's own, or a global picture, is refilled in
    // place, so that every object showing it is mended at once.
    if (restore && m_ptrWritableDD) {
        platform::BitmapResult loaded = LoadDisplayPicture(path);
        error = loaded.error;
        if (loaded.Ok() && m_ptrWritableDD->Restore() == platform::SurfaceResult::Ok
            && m_ptrWritableDD->BltFast(0, 0, loaded.surface, loaded.surface.Bounds(), platform::ColourKey::Ignore)
                == platform::SurfaceResult::Ok)
            return;
    }
    // A successful load replaces the surface with a shared read-only one, even when a global
    // surface could not be refilled; the global's other users keep theirs. If both attempts fail,
    // the problem is reported and no surface is left.
    for (int attempt = 0; attempt < 2; ++attempt) {
        platform::SharedPicture loaded = LoadSharedDisplayPicture(path);
        if (loaded.Ok()) {
            m_ptrSurfaceDD = std::move(loaded.surface);
            m_ptrWritableDD.reset();
            return;
        }
        error = loaded.error;
    }
    ReportPictureProblem(path, error);
    m_ptrSurfaceDD.reset();
    m_ptrWritableDD.reset();
}

// Copy on write: the first call makes a private copy and points both members at it. Later calls
// return that copy; null when there is no surface.
platform::Surface* GameObject::WritablePicture()
{
    if (!m_ptrSurfaceDD)
        return nullptr;
    if (!m_ptrWritableDD) {
        m_ptrWritableDD = std::make_shared<platform::Surface>(m_ptrSurfaceDD->Copy());
        m_ptrSurfaceDD = m_ptrWritableDD;
    }
    return m_ptrWritableDD.get();
}

// Checks run in order. "unchanged" keeps even the timer. A nothing name stops the timer but keeps
// the name. The same name, in any case, does not restart. "terminate" or a pictureless object
// stops the timer without recording the name.
void GameObject::ChangeAnimationState(const std::string& name)
{
    if (EqualsNoCase(name, "unchanged"))
        return;
    if (IsNothing(name)) {
        KillAnimationTimer();
        return;
    }
    if (EqualsNoCase(name, m_strCurrentAnimation))
        return;
    KillAnimationTimer();
    if (EqualsNoCase(name, "terminate") || m_bNoPicture)
        return;
    m_strCurrentAnimation = name;
    // An unknown name is still recorded, so later steps find no state and do nothing.
    AnimationState* state = QueryAnimationState(name);
    if (!state)
        return;
    state->Reset();
    // With one frame set no timer runs, and the ID is zeroed. The timer is started only when a
    // shared_ptr owns the object.
    if (state->GetNumFrames() < 2) {
        m_nTimerID = 0;
        SetCurrentFrames(state->GetCurrAnimationPos());
    } else if (auto self = weak_from_this().lock()) {
        StartAnimationTimer(self, state->GetNumFrames(), state->Interval());
    }
    // One step runs now, so the first frames show without waiting for the timer.
    GameObject::UpdateAnimationState();
}

void GameObject::KillAnimationTimer()
{
    StopAnimationTimer(*this);
}

// Order is kept; names missing from m_cFrames are skipped.
void GameObject::SetCurrentFrames(const std::vector<std::string>& names)
{
    m_cCurrentFrames.clear();
    for (const std::string& name : names)
        if (const std::shared_ptr<AnimationFrame>* frame = m_cFrames.Find(name))
            m_cCurrentFrames.push_back(*frame);
}

void GameObject::UpdateAnimationState()
{
    AnimationState* state = QueryAnimationState(m_strCurrentAnimation);
    if (!state)
        return;
    // A state change below may release this object; keep it alive to the end.
    std::shared_ptr<GameObject> keepAlive = weak_from_this().lock();
    std::vector<std::string> names = state->GetCurrAnimationPos();
    SetCurrentFrames(names);
    if (!names.empty()) {
        if (const AnimationFrame* leading = QueryFrameState(names.front())) {
            m_nCurrentTextureX = leading->textureX;
            m_nCurrentTextureY = leading->textureY;
            m_nX = Saturate16(ResolveFrameCoordinate(m_nX, leading->ScreenX));
            m_nY = Saturate16(ResolveFrameCoordinate(m_nY, leading->ScreenY));
            // Both set sizes zero means the frame's own size. Otherwise the pair is taken as it
            // stands: FrameSetWidth 64 with FrameSetHeight 0 gives 64 by 0.
            if (leading->FrameSetWidth == 0 && leading->FrameSetHeight == 0) {
                m_nWidth = Saturate16(leading->width);
                m_nHeight = Saturate16(leading->height);
            } else {
                m_nWidth = Saturate16(leading->FrameSetWidth);
                m_nHeight = Saturate16(leading->FrameSetHeight);
            }
        }
    }
    // The position advances after showing, so the next step shows the following set.
    state->UpdateAnimationPos();
    bool done = state->IsLoopDone();
    // While a last sound is named, the animation also ends when that sound is unknown or no longer
    // playing.
    if (!done && !m_strLastSound.empty()) {
        SoundState* sound = QuerySoundState(m_strLastSound);
        done = !sound || !sound->IsPlaying();
    }
    if (done) {
        // The timer stops before OnStateDone, so a state entered there starts without it.
        KillAnimationTimer();
        OnStateDone();
    }
}

} // namespace bc
