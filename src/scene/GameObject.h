#pragma once

#include "scene/AnimationFrame.h"
#include "scene/MessageReceiver.h"
#include "scene/ObjState.h"
#include "scene/PuzzlePieceMemento.h"
#include "scene/Region.h"
#include "shell/KeyedCollection.h"
#include "shell/TimerTargets.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bc {

namespace platform {
class Surface;
}

class AnimationState;
class BitmapObject;
class DShowObj;
class GameObjectMemento;
class ScriptState;
class SoundState;
class TextStream;

using GameObjectPtr = std::shared_ptr<GameObject>;

// The plain scene object, and the interface of every object kind. A kind
// derives from it and overrides the members its behaviour needs; the kind is
// the plain object's outer object (DerivedObject(), this object itself).
//
// The rule every kind relies on: only these calls of the plain object on
// itself go through the outer object, as virtual calls that reach the kind's
// overrides, and they are written DerivedObject().Member(...):
//   - AddChildObject, for each child of the children file and for a global
//     object added by "addglobalobj";
//   - ProcessState, when a message ("changestate", "processstate",
//     "runstate") or a script statement ("change", "runstate") asks for it;
//   - NotifyParent, for a script's "mtp";
//   - the outer object is the subject of every script the object runs, so
//     each statement reaches the kind's Interpret;
//   - TurnOn gives each child the outer object as its Parent.
// Every other call of the plain object on itself is the plain member, written
// GameObject::Member(...): everything its own preference line does (a
// "runstate_" word goes to the plain HandleMessage), "useraction"
// (UpdateGameObject), "removeobj" (RemoveChild, so the tool bar keeps the
// gap until it is laid out again), messages passed up (NotifyParent),
// "incrementstate" and "rundoctorstate" (Interpret; the statement they run
// then acts as a script's), the state changes of TurnOn, TurnOff, OnStateDone
// and LoadMemento, loading the children file, hit tests and animation steps.
// A kind's override therefore sees the calls from outside the object and the
// calls listed above, nothing else; a kind that adds work to a member keeps
// to the same rule in its own calls (GameObject::Member for the plain one).
//
// Ownership: an object owns its children, states, animations, frames, regions,
// sounds and scripts. Parent is held weakly. Global objects are shared by every
// tree they appear in and survive every Release but the final one.
//
// The implementation is split by topic: GameObject.cpp (loading, children,
// turning on and off, release), GameObjectStates.cpp, GameObjectAnimation.cpp,
// GameObjectRegions.cpp, GameObjectScripts.cpp, GameObjectMessages.cpp,
// GameObjectMementos.cpp, GameObjectSounds.cpp, GameObjectDrawing.cpp.
class GameObject : public MessageReceiver,
                   public AnimationTimerTarget,
                   public std::enable_shared_from_this<GameObject> {
public:
    GameObject();
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // The outer object: the kind that this plain object belongs to, which is
    // this very object. A call through it is virtual and reaches the kind.
    GameObject& DerivedObject() { return *this; }

    // ---- Properties -------------------------------------------------------
    // The object's own puzzle piece record; null until one was set.
    const PuzzlePieceMemento* PuzzlePieceInfo() const { return m_ptrPuzzlePieceInfo.get(); }
    // The same record, for the puzzle board that moves and changes its pieces.
    PuzzlePieceMemento* PuzzlePieceInfo() { return m_ptrPuzzlePieceInfo.get(); }
    // Copies the record into the object's own (every field but m_strType; new layer entries).
    void PuzzlePieceInfo(const PuzzlePieceMemento& info);

    KeyedCollection<GameObjectPtr>& Children() { return m_cChildren; }
    const KeyedCollection<GameObjectPtr>& Children() const { return m_cChildren; }
    // Name of the current state; "" while there is none.
    std::string CurrentState() const;
    std::shared_ptr<MessageReceiver> Parent() const { return m_ptrParent.lock(); }
    void Parent(const std::shared_ptr<MessageReceiver>& parent) { m_ptrParent = parent; }
    std::int32_t CurrentTextureXCoord() const { return m_nCurrentTextureX; }
    void CurrentTextureXCoord(std::int32_t value) { m_nCurrentTextureX = value; }
    std::int32_t CurrentTextureYCoord() const { return m_nCurrentTextureY; }
    void CurrentTextureYCoord(std::int32_t value) { m_nCurrentTextureY = value; }
    std::int32_t TimerID() const override { return m_nTimerID; }
    void TimerID(std::int32_t id) { m_nTimerID = id; }
    void SetTimerID(std::int32_t id) override { m_nTimerID = id; }
    std::int32_t DrawingSurface() const { return m_nDrawingSurface; }
    void DrawingSurface(std::int32_t surface) { m_nDrawingSurface = surface; }
    const std::string& PictureName() const { return m_strPictureName; }
    void PictureName(std::string name) { m_strPictureName = std::move(name); }
    // The picture held in memory on the plain-window path; null when none.
    const platform::Surface* PictureHandle() const { return m_hPictureBitmap.get(); }
    // The picture surface of the accelerated path (shared with every object
    // showing the same file, or with a global picture); null when none.
    const platform::Surface* PictureSurface() const { return m_ptrSurfaceDD.get(); }
    const std::string& ObjectName() const { return m_strName; }
    void ObjectName(std::string name) { m_strName = std::move(name); }
    const std::string& ObjectType() const { return m_strType; }
    void ObjectType(std::string type) { m_strType = std::move(type); }
    bool Visible() const { return m_bVisible; }
    void Visible(bool visible) { m_bVisible = visible; }
    bool ObjectOn() const { return m_bObjectOn; }
    void ObjectOn(bool on) { m_bObjectOn = on; }
    std::int16_t xpos() const { return m_nX; }
    virtual void xpos(std::int16_t x) { m_nX = x; }
    std::int16_t ypos() const { return m_nY; }
    virtual void ypos(std::int16_t y) { m_nY = y; }
    std::int16_t width() const { return m_nWidth; }
    void width(std::int16_t w) { m_nWidth = w; }
    std::int16_t height() const { return m_nHeight; }
    void height(std::int16_t h) { m_nHeight = h; }
    std::int16_t OrigWidth() const { return m_nOrigWidth; }
    std::int16_t OrigHeight() const { return m_nOrigHeight; }
    const std::string& CurrentDirectory() const { return m_strCurrentDirectory; }
    const std::string& CurrentRegion() const { return m_strCurrentRegion; }
    const std::string& LastAction() const { return m_strLastAction; }
    const std::string& CurrentAnimation() const { return m_strCurrentAnimation; }
    const std::vector<std::shared_ptr<AnimationFrame>>& CurrentFrames() const { return m_cCurrentFrames; }
    const std::vector<std::string>& ReturnStates() const { return m_cReturnStates; }

    // ---- Loading, children, on and off, release (GameObject.cpp) -----------
    // Loads the object from its data file, applies its preference line and loads
    // its children. width and height receive the object's size. Does not turn it on.
    virtual void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
        std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
        const std::string& children, const std::string& preferences, std::int32_t drawingSurface);
    void LoadDataFile(const std::string& dataFileName);
    // Applies a preference line to target (this object when null). file and
    // line name where the line came from, for reports.
    void ApplyPreferences(const std::string& preferences, GameObject* target = nullptr,
        const std::string& file = {}, int line = 0);
    virtual void LoadChildrenObjects(const std::string& fileName, std::int32_t surface);
    virtual void AddChildObject(const GameObjectPtr& newObject);
    virtual void RemoveChild(const std::string& name);
    virtual void TurnOn();
    virtual void TurnOff();
    // Frees children and resources, unless the object is global and this is not the final release.
    virtual void Release(bool finalRelease);
    // The file name with the directory and name macros expanded against this object.
    std::string LoadCurrentDirectory(const std::string& fileName) const;
    // The object's name with "tool", "cursor" and "object" removed (first occurrence each).
    std::string RootObjectName() const;

    // ---- States (GameObjectStates.cpp) -------------------------------------
    // Enters the named state; returns "nothing".
    virtual std::string ProcessState(const std::string& state);
    const ObjState* QueryObjState(const std::string& state) const;
    // Every state, in file order (the data checker walks them).
    const KeyedCollection<std::shared_ptr<ObjState>>& ObjStates() const { return m_cObjStates; }
    void LoadStateFile(const std::string& path);
    void ChangeSoundState(const std::string& name);
    void RunStateAndReturn(const std::string& name);
    void OnStateDone();
    static std::string IncrementStateName(const std::string& name);
    std::string GetRootStateName() const;

    // ---- Animations and frames (GameObjectAnimation.cpp) --------------------
    void AddAnimationState(const std::shared_ptr<AnimationState>& state, const std::string& key);
    AnimationState* QueryAnimationState(const std::string& state) const;
    const AnimationFrame* QueryFrameState(const std::string& state) const;
    std::unique_ptr<BitmapObject> GetFrameAsObject(const std::string& frameName) const;
    // The animation step, run by the animation timer.
    void UpdateAnimationState() override;
    void LoadAnimationFile(const std::string& path);
    void LoadFrameFile(const std::string& path);
    // Loads the picture into the accelerated-path surface; one retry on failure.
    void LoadPictureSurface(bool restore);
    // The picture surface to write into; a picture shared read-only is copied
    // first, so that other objects showing the same file stay as they are.
    platform::Surface* WritablePicture();
    void ChangeAnimationState(const std::string& name);
    void KillAnimationTimer();
    void SetCurrentFrames(const std::vector<std::string>& names);

    // ---- Regions and pointer actions (GameObjectRegions.cpp) ----------------
    virtual bool AreWeOnTheObject(int x, int y);
    std::string PeekCurrentState(int x, int y, const std::string& action);
    // The regions of one of this object's frames; null when the frame has none.
    const std::vector<Region>* RegionsOf(const AnimationFrame& frame) const;
    virtual void UpdateGameObject(int x, int y, const std::string& action);
    std::string FindRegionAt(int x, int y);
    std::vector<Region> LoadRegionFile(const std::string& path);
    // Whether the point of the frame (in the frame's own coordinates) shows a
    // pixel of the picture: always on the accelerated path, which keeps no
    // picture in memory; otherwise when the pixel is not the transparent colour.
    bool TexturePointShows(const AnimationFrame& frame, int localX, int localY) const;

    // ---- Scripts (GameObjectScripts.cpp) ------------------------------------
    virtual void Interpret(const std::string& statement, bool verifyMode, bool& isValid);
    void LoadScriptFile(const std::string& path);
    // Every script state by its key, the object's own and the global ones it names.
    const KeyedCollection<std::shared_ptr<ScriptState>>& ScriptStates() const { return m_cScriptStates; }
    void RunCurrentStateScript(const std::string& value);
    void RunNamedScript(const std::string& name);
    // Runs the script state of that name, if the object has it, with `action` = action.
    void RunScript(const std::string& name, const std::string& action);

    // ---- Messages (GameObjectMessages.cpp) ----------------------------------
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override;
    GameObject* AsGameObject() override { return this; }
    // Passes the message to Parent, with this object as the sender; dropped when there is none.
    virtual void NotifyParent(const std::string& message, bool verifyMode, bool& isValid);
    void NotifyChild(const std::string& message, const std::string& className);
    bool Verify() { return false; }
    void RecolourPicture(int red, int green, int blue);
    // "copytocanvas": the last current frame to the global canvas, centred by the object's size.
    void CopyCurrentFramesToCanvas() const;

    // ---- Mementos (GameObjectMementos.cpp) ----------------------------------
    // Reads two lines and returns the second (the object name of a record).
    static std::string GetObjHeader(TextStream& savedFile);
    virtual void CreateMemento(GameObjectMemento& memento);
    virtual void LoadMemento(const GameObjectMemento& memento);
    // Whether the object is this one or below it; adding such an object as a
    // child would make the tree hold itself.
    bool HoldsInTree(const GameObject& object) const;

    // ---- Sounds (GameObjectSounds.cpp) --------------------------------------
    DShowObj* GetDShowObj() const { return m_ptrDShowObj.get(); }
    SoundState* QuerySoundState(const std::string& state) const;
    const KeyedCollection<std::shared_ptr<SoundState>>& SoundStates() const { return m_cSoundStates; }
    void LoadSoundFile(const std::string& path);

    // ---- Drawing (GameObjectDrawing.cpp) ------------------------------------
    // Plain-window path: plain copies from the in-memory picture.
    virtual void Refresh(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY);
    // Accelerated path: colour-keyed, clipped, stretching blits from the picture surface.
    virtual void RefreshDirectXDD(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY);
    void RefreshDirectX() { }

    // ---- The headless dump --------------------------------------------------
    // Fields a kind adds to its object line, each written as " key=value"; the
    // plain object adds none.
    virtual std::string DumpFields() const { return {}; }
    // Objects a kind lists after its children, one level below it (a puzzle
    // board's pieces); the plain object lists none.
    virtual std::vector<const GameObject*> DumpExtraObjects() const { return {}; }

protected:
    // Fields are protected so that kinds in this folder's siblings can read
    // what their overrides need; kinds keep no second copy of any of it.
    std::unique_ptr<PuzzlePieceMemento> m_ptrPuzzlePieceInfo;
    KeyedCollection<GameObjectPtr> m_cChildren;
    std::weak_ptr<MessageReceiver> m_ptrParent;
    std::int32_t m_nCurrentTextureX = 0;
    std::int32_t m_nCurrentTextureY = 0;
    std::int32_t m_nTimerID = 0;
    std::int32_t m_nDrawingSurface = 0;
    std::string m_strPictureName;
    std::string m_strName;
    std::string m_strType;
    bool m_bVisible = true;
    bool m_bObjectOn = false;
    std::int16_t m_nX = 0;
    std::int16_t m_nY = 0;
    std::int16_t m_nWidth = 0;
    std::int16_t m_nHeight = 0;
    std::int16_t m_nOrigWidth = 0;
    std::int16_t m_nOrigHeight = 0;
    std::int16_t m_nDepth = 0;
    std::string m_strCurrentDirectory;

    // States.
    KeyedCollection<std::shared_ptr<ObjState>> m_cObjStates;
    std::shared_ptr<ObjState> m_ptrCurrObjState;
    std::vector<std::string> m_cReturnStates;
    std::string m_strPreviousSound = "nothing";

    // Animations, frames and the picture.
    KeyedCollection<std::shared_ptr<AnimationState>> m_cAnimationStates;
    std::string m_strCurrentAnimation;
    KeyedCollection<std::shared_ptr<AnimationFrame>> m_cFrames;
    std::vector<std::shared_ptr<AnimationFrame>> m_cCurrentFrames;
    bool m_bNoPicture = false;
    std::shared_ptr<const platform::Surface> m_hPictureBitmap;
    std::shared_ptr<const platform::Surface> m_ptrSurfaceDD;
    // The same surface when this object may write into it: its own copy, or a
    // global picture, whose users share its changes on purpose. Null while it
    // shows a picture shared read-only.
    std::shared_ptr<platform::Surface> m_ptrWritableDD;

    // Regions and pointer actions.
    KeyedCollection<std::vector<Region>> m_cFrameRegions;
    std::string m_strCurrentRegion;
    std::string m_strLastAction;

    // Scripts.
    KeyedCollection<std::shared_ptr<ScriptState>> m_cScriptStates;

    // Sounds.
    KeyedCollection<std::shared_ptr<SoundState>> m_cSoundStates;
    std::shared_ptr<DShowObj> m_ptrDShowObj;
    std::string m_strLastSound;

    bool m_bReleased = false;
};

} // namespace bc
