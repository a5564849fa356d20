/*
 * Builds a scene object from a descriptor and manages its tree of children. LoadObject expands
 * file names against the object's directory, name and kind, loads the files its data file lists,
 * takes its size from the first frame, applies its own preferences, then loads children, each
 * created or looked up, given its line's preferences and added through the outer kind object.
 * AddChildObject refuses an object that is already an ancestor; TurnOn, TurnOff and Release pass
 * down the tree over snapshots of the children, since handlers may change the collection while it
 * is walked.
 */
#include "scene/GameObject.h"

#include "audio/DShowObj.h"
#include "audio/SoundState.h"
#include "platform/pictures/Surface.h"
#include "scene/AnimationState.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectFactory.h"
#include "scene/ScriptState.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Numbers.h"
#include "shell/PathMacros.h"
#include "shell/Strings.h"

#include <algorithm>

namespace bc {
namespace {

constexpr std::int16_t kScreenWidth = 800;
constexpr std::int16_t kScreenHeight = 600;
// How far up the parent chain a new child is checked against, so that an
// object never becomes its own descendant.
constexpr int kMaxAncestorWalk = 256;

// Clamps rather than wraps: 40000 becomes 32767 and -40000 becomes -32768.
std::int16_t ToInt16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

} // namespace

GameObject::GameObject() = default;

GameObject::~GameObject()
{
    // Destroying runs the plain object's release; a still-registered global
    // object keeps nothing alive past this point anyway.
    if (m_nTimerID != 0)
        KillAnimationTimer();
    // Children get the non-final release, so a child that is a registered global object is left as
    // it is.
    for (const auto& entry : m_cChildren)
        if (entry.item)
            entry.item->Release(false);
}

void GameObject::PuzzlePieceInfo(const PuzzlePieceMemento& info)
{
    if (!m_ptrPuzzlePieceInfo)
        m_ptrPuzzlePieceInfo = std::make_unique<PuzzlePieceMemento>();
    // CopyVal overwrites the type, so the existing one is saved and put back; the layers are then
    // rebuilt from info's names and values with the third field empty.
    std::string type = m_ptrPuzzlePieceInfo->m_strType;
    info.CopyVal(*m_ptrPuzzlePieceInfo);
    m_ptrPuzzlePieceInfo->m_strType = std::move(type);
    m_ptrPuzzlePieceInfo->m_ptrLayers.Clear();
    for (const auto& entry : info.m_ptrLayers)
        m_ptrPuzzlePieceInfo->m_ptrLayers.Add(variable { entry.item.m_strName, entry.item.m_pValue, {} });
}

std::string GameObject::CurrentState() const
{
    return m_ptrCurrObjState ? m_ptrCurrObjState->Name : std::string();
}

void GameObject::LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
    std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
    const std::string& children, const std::string& preferences, std::int32_t drawingSurface)
{
    // Directory, kind and name are set first, because LoadDataFile expands file names from them.
    m_strCurrentDirectory = GetFileDirectory(dataFileName);
    m_nDrawingSurface = drawingSurface;
    m_strType = objType;
    m_strName = objName;
    m_nX = 0;
    m_nY = 0;
    m_nDepth = depth;
    m_ptrParent = parent;

    LoadDataFile(dataFileName);

    m_strCurrentAnimation.clear();
    if (IsNothing(m_strPictureName))
        m_hPictureBitmap.reset();

    if (m_cFrames.Empty()) {
        m_nWidth = kScreenWidth;
        m_nHeight = kScreenHeight;
    } else {
        // Item is 1-based. A frame set size, when either part is nonzero, wins over the frame's
        // own: a 64x32 frame in a set of 0x0 gives 64x32, in a set of 256x0 gives 256x0.
        const AnimationFrame& first = *m_cFrames.Item(1);
        if (first.FrameSetWidth == 0 && first.FrameSetHeight == 0) {
            m_nWidth = ToInt16(first.width);
            m_nHeight = ToInt16(first.height);
        } else {
            m_nWidth = ToInt16(first.FrameSetWidth);
            m_nHeight = ToInt16(first.FrameSetHeight);
        }
    }
    width = m_nWidth;
    height = m_nHeight;
    m_nOrigWidth = m_nWidth;
    m_nOrigHeight = m_nHeight;

    // Preferences come before the children, so the object has entered its state before any child
    // is created.
    ApplyPreferences(preferences);
    GameObject::LoadChildrenObjects(children, drawingSurface);
}

void GameObject::LoadDataFile(const std::string& dataFileName)
{
    if (dataFileName.empty())
        return; // a descriptor whose data file is "nothing"
    auto file = OpenGameFile(dataFileName, FileMode::Read, false);
    if (!file)
        return;
    // Four lines are expected, in the order of the loaders below: state, animation, sound, script.
    std::string lines[4];
    int lineNumbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (file->AtEnd()) {
            // Reported once; the missing lines become "nothing" and keep line number 0.
            ReportDataProblem(dataFileName, file->LineNumber() + 1, "data file ends early; the rest is taken as \"nothing\"");
            for (int j = i; j < 4; ++j)
                lines[j] = "nothing";
            break;
        }
        lines[i] = Trim(file->ReadLine());
        lineNumbers[i] = file->LineNumber();
    }
    file.reset();

    auto load = [&](int index, void (GameObject::*loader)(const std::string&)) {
        std::string path = LoadCurrentDirectory(lines[index]);
        if (IsNothing(path))
            return;
        if (path.empty()) {
            ReportDataProblem(dataFileName, lineNumbers[index], "empty file name; \"nothing\" expected for none");
            return;
        }
        // The scope lasts for the one loader call and names the referenced path, this data file
        // and the line that named it.
        const DataReferenceScope reference(g_strGamePath + path, dataFileName, lineNumbers[index]);
        (this->*loader)(g_strGamePath + path);
    };
    load(0, &GameObject::LoadStateFile);
    load(1, &GameObject::LoadAnimationFile);
    load(2, &GameObject::LoadSoundFile);
    load(3, &GameObject::LoadScriptFile);
}

void GameObject::ApplyPreferences(const std::string& preferences, GameObject* target, const std::string& file, int line)
{
    // The object's own line acts on the plain object; a child's line on the
    // child as its kind.
    const bool own = target == nullptr || target == this;
    if (!target)
        target = this;
    std::string state;
    bool stateGiven = false;
    bool visibleGiven = false;
    std::string runState;
    bool runStateGiven = false;
    auto report = [&](const std::string& message) {
        ReportDataProblem(file.empty() ? "preferences of " + target->ObjectName() : file, line, message);
    };

    // Each word is key_value, as xpos_120 or visible_off, and pieces past the second are ignored.
    // Words with other keys are skipped without a report, which also passes over the descriptor
    // word at the start of a child's line.
    for (const std::string& word : SplitNonEmpty(preferences, " ")) {
        std::vector<std::string> pieces = SplitNonEmpty(word, "_");
        if (pieces.empty())
            continue;
        const std::string& key = pieces[0];
        const bool known = EqualsNoCase(key, "visible") || EqualsNoCase(key, "depth") || EqualsNoCase(key, "state")
            || EqualsNoCase(key, "runstate") || EqualsNoCase(key, "xpos") || EqualsNoCase(key, "ypos");
        if (!known)
            continue;
        if (pieces.size() < 2) {
            report("preference '" + word + "' has no value; ignored");
            continue;
        }
        const std::string& value = pieces[1];
        if (EqualsNoCase(key, "visible")) {
            if (EqualsNoCase(value, "on"))
                target->Visible(true);
            else if (EqualsNoCase(value, "off"))
                target->Visible(false);
            // Any value counts as given, so visible_maybe leaves visibility unchanged and also
            // stops the forced visible below.
            visibleGiven = true;
        } else if (EqualsNoCase(key, "state")) {
            state = value;
            stateGiven = true;
        } else if (EqualsNoCase(key, "runstate")) {
            runState = value;
            runStateGiven = true;
        } else if (EqualsNoCase(key, "xpos") || EqualsNoCase(key, "ypos")) {
            std::optional<std::int16_t> number = ParseInt16(value);
            if (!number) {
                report("preference '" + word + "': number expected; ignored");
                continue;
            }
            if (EqualsNoCase(key, "xpos"))
                own ? GameObject::xpos(*number) : target->xpos(*number);
            else
                own ? GameObject::ypos(*number) : target->ypos(*number);
        }
    }

    // A state is always entered, "default" when none is named, and only then is a runstate sent as
    // the message runstate_<name>.
    const std::string entered = stateGiven ? state : std::string("default");
    own ? GameObject::ProcessState(entered) : target->ProcessState(entered);
    if (runStateGiven) {
        bool isValid = false;
        const std::string message = "runstate_" + runState;
        own ? GameObject::HandleMessage(message, nullptr, false, isValid)
            : target->HandleMessage(message, nullptr, false, isValid);
    }
    if (!visibleGiven)
        target->Visible(true);
}

void GameObject::LoadChildrenObjects(const std::string& fileName, std::int32_t surface)
{
    if (IsNothing(fileName))
        return;
    const std::string path = g_strGamePath + fileName;
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file)
        return;
    while (!file->AtEnd()) {
        const std::string line = Trim(file->ReadLine());
        const int lineNumber = file->LineNumber();
        // The first word names the child: a descriptor path, or, for a line holding GlobalObject
        // anywhere, an underscored word whose second piece is the global name, as in
        // GlobalObject_Map.
        const std::string firstWord = SF_splitLeft(line, " ");
        GameObjectPtr child;
        if (ContainsNoCase(line, "GlobalObject")) {
            std::vector<std::string> pieces = SplitNonEmpty(firstWord, "_");
            if (pieces.size() >= 2)
                child = GetGlobalObject(pieces[1]);
            if (!child)
                ReportDataProblem(path, lineNumber, "no global object '" + (pieces.size() >= 2 ? pieces[1] : firstWord) + "'; line skipped");
        } else {
            const std::string descriptor = g_strGamePath + LoadCurrentDirectory(firstWord);
            const DataReferenceScope reference(descriptor, path, lineNumber);
            // The child's Parent is the outer object.
            child = CreateGameObject(descriptor, surface, DerivedObject().weak_from_this().lock());
        }
        if (!child)
            continue;
        // Preferences run before the child is added, so AddChildObject may still refuse it after
        // they have acted.
        ApplyPreferences(line, child.get(), path, lineNumber);
        DerivedObject().AddChildObject(child);
    }
}

void GameObject::AddChildObject(const GameObjectPtr& newObject)
{
    // A name already present keeps the first child; the new one is dropped without a report.
    if (!newObject || m_cChildren.Contains(newObject->ObjectName()))
        return;
    // A tree that holds itself would be walked for ever: refuse an ancestor.
    const MessageReceiver* walker = this;
    // The walk starts at this object and follows parents that are game objects: with A over B over
    // C, adding A to C meets A on the third step. It stops at a parent that is gone or is not a
    // game object, or after 256 steps.
    for (int steps = 0; walker && steps < kMaxAncestorWalk; ++steps) {
        if (walker == newObject.get()) {
            ReportDataProblem(newObject->ObjectName(), 0, "cannot be a child of its own descendant '" + m_strName + "'");
            return;
        }
        GameObject* object = const_cast<MessageReceiver*>(walker)->AsGameObject();
        walker = object ? object->m_ptrParent.lock().get() : nullptr;
    }
    m_cChildren.Add(newObject, newObject->ObjectName());
    if (m_bObjectOn)
        newObject->TurnOn();
}

void GameObject::RemoveChild(const std::string& name)
{
    GameObjectPtr* child = m_cChildren.Find(name);
    if (!child)
        return;
    // child points into the collection, which TurnOff may change; the copy keeps the child alive
    // until it is removed.
    GameObjectPtr keep = *child;
    keep->TurnOff();
    m_cChildren.Remove(name);
}

void GameObject::TurnOn()
{
    m_bObjectOn = true;
    // Re-enters the current state, an empty name when there is none, through the plain object's
    // ProcessState.
    GameObject::ProcessState(CurrentState());
    // Children of a kind see the kind, not the plain object, as their parent.
    std::shared_ptr<GameObject> outer = DerivedObject().weak_from_this().lock();
    for (const GameObjectPtr& child : m_cChildren.Snapshot()) {
        // When the outer object is held by a shared pointer, every turn-on sets each child's
        // parent to it.
        if (outer)
            child->Parent(outer);
        child->TurnOn();
    }
}

void GameObject::TurnOff()
{
    m_bObjectOn = false;
    KillAnimationTimer();
    if (!m_strLastSound.empty())
        if (SoundState* sound = QuerySoundState(m_strLastSound))
            sound->StopSound();
    m_strCurrentAnimation.clear();
    // Only the first return state is entered; the list is emptied first, so the state processing
    // starts with no returns pending.
    if (!m_cReturnStates.empty()) {
        std::string back = m_cReturnStates.front();
        m_cReturnStates.clear();
        GameObject::ProcessState(back);
    }
    for (const GameObjectPtr& child : m_cChildren.Snapshot())
        child->TurnOff();
}

void GameObject::Release(bool finalRelease)
{
    // A registered global object survives a non-final release, so its parents can drop it without
    // losing its state.
    if (!finalRelease && GlobalObjectExists(m_strName))
        return;
    // Children may release back into this object's collections; walk a copy.
    std::vector<GameObjectPtr> children = m_cChildren.Snapshot();
    KillAnimationTimer();
    // Children are cleared before they are released, so a release that reaches back into this
    // object finds no children.
    m_cChildren.Clear();
    for (const GameObjectPtr& child : children)
        child->Release(false);
    m_hPictureBitmap.reset();
    m_ptrSurfaceDD.reset();
    m_ptrWritableDD.reset();
    m_ptrParent.reset();
    m_ptrCurrObjState.reset();
    m_cAnimationStates.Clear();
    m_cObjStates.Clear();
    m_cSoundStates.Clear();
    m_cScriptStates.Clear();
    m_cFrames.Clear();
    m_cFrameRegions.Clear();
    m_cCurrentFrames.clear();
    m_cReturnStates.clear();
    m_ptrDShowObj.reset();
    m_bReleased = true;
}

std::string GameObject::LoadCurrentDirectory(const std::string& fileName) const
{
    return ExpandObjectFileName(m_strCurrentDirectory, fileName, m_strName, m_strType);
}

std::string GameObject::RootObjectName() const
{
    return bc::RootObjectName(m_strName);
}

} // namespace bc
