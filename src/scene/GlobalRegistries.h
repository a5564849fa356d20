#pragma once

#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/PictureCache.h"
#include "scene/GameObject.h"
#include "scene/ScriptState.h"
#include "shell/KeyedCollection.h"

#include <memory>
#include <string>

// The things defined once for the whole game and found by name from anywhere:
// global game objects, pictures, sound states and scripts, loaded at start-up
// from the registry files in "\Info\".
namespace bc {

namespace platform {
class Surface;
}

struct PictureReference {
    std::string m_strName;
    // The picture path relative to the game folder, macros resolved.
    std::string m_strObjectPicture;
    // The picture on the accelerated path, shared by every object that shows it.
    std::shared_ptr<platform::Surface> m_ptrPictureDD;
};

// Null until CreateGlobalRegistries and after DropGlobalRegistries.
extern std::unique_ptr<KeyedCollection<GameObjectPtr>> g_cGlobalObjects;
extern std::unique_ptr<KeyedCollection<std::shared_ptr<PictureReference>>> g_cGlobalPictures;
extern std::unique_ptr<KeyedCollection<std::shared_ptr<SoundState>>> g_cGlobalSoundStates;
extern std::unique_ptr<KeyedCollection<std::shared_ptr<ScriptState>>> g_cGlobalScriptStates;
// True only while the shut-down releases the global objects.
extern bool g_bReleasing;

void CreateGlobalRegistries();
void DropGlobalRegistries();

// Loaders, in the order start-up calls them: sound states, scripts, pictures,
// objects, hot-spot objects. parent is the game logic layer.
void LoadGlobalSoundStates();
void LoadGlobalScripts();
void LoadGlobalPictures();
void LoadGlobalObjects(std::int32_t drawingSurface, const std::shared_ptr<MessageReceiver>& parent);
void LoadGlobalHotspotObjects(std::int32_t drawingSurface, const std::shared_ptr<MessageReceiver>& parent);

// A picture file read for drawing on the accelerated path: reduced to the
// display's depth and keyed on the transparent colour.
platform::BitmapResult LoadDisplayPicture(const std::string& picturePath);
// The same, shared read-only with every other user of the file.
platform::SharedPicture LoadSharedDisplayPicture(const std::string& picturePath);

// A picture that could not be loaded (error: what the loader said), reported
// at the line that names it (DataReferenceScope).
void ReportPictureProblem(const std::string& picturePath, const std::string& error);

// The entry of that name (ignoring case), or null.
GameObjectPtr GetGlobalObject(const std::string& name);
PictureReference* GetGlobalPicture(const std::string& name);
std::shared_ptr<SoundState> GetGlobalSoundState(const std::string& name);
std::shared_ptr<ScriptState> GetGlobalScriptState(const std::string& name);
// False while releasing or while there is no object registry.
bool GlobalObjectExists(const std::string& name);

// Reads a script source file: its lines in order, except that a line holding
// "subscript" is replaced by every line of the file named by its second word
// (expanded by expandInclude); included files cannot include again. origins,
// when given, receives the file and line of every line returned.
std::vector<std::string> ReadScriptSource(const std::string& fullPath,
    std::string (*expandInclude)(const std::string& word, const void* context), const void* context,
    std::vector<ScriptLineOrigin>* origins = nullptr);

// Reads a script source (as ReadScriptSource) into the script and parses it,
// reporting with file and line a block left open and whatever of the script
// can never act (ScriptState::Check).
void ParseScriptSource(ScriptState& script, const std::string& fullPath,
    std::string (*expandInclude)(const std::string& word, const void* context), const void* context);

} // namespace bc
