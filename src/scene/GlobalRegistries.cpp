#include "scene/GlobalRegistries.h"

#include "audio/SoundState.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "scene/ObjectFactory.h"
#include "scene/ScriptState.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/LoadingProgress.h"
#include "shell/PathMacros.h"
#include "shell/Strings.h"

namespace bc {

std::unique_ptr<KeyedCollection<GameObjectPtr>> g_cGlobalObjects;
std::unique_ptr<KeyedCollection<std::shared_ptr<PictureReference>>> g_cGlobalPictures;
std::unique_ptr<KeyedCollection<std::shared_ptr<SoundState>>> g_cGlobalSoundStates;
std::unique_ptr<KeyedCollection<std::shared_ptr<ScriptState>>> g_cGlobalScriptStates;
bool g_bReleasing = false;

namespace {

// A registry path: macros resolved against the directory of the path's own text.
std::string ResolveRegistryPath(const std::string& line)
{
    return ExpandDirectoryMacros(GetFileDirectory(line), line);
}

// Reads records of `size` lines from a registry file in "\Info\".
template <typename Handle>
void ReadRegistryRecords(const std::string& fileName, int size, Handle handle)
{
    const std::string path = g_strGamePath + "\\Info\\" + fileName;
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file)
        return;
    while (!file->AtEnd()) {
        // The first line of the record, counted from one, used for every report about the record.
        const int first = file->LineNumber() + 1;
        std::vector<std::string> record;
        if (!file->ReadRecord(record, static_cast<std::size_t>(size))) {
            // A lone empty line at the end, such as a trailing blank line, ends the file without a
            // report; any other short record ends it with one.
            if (!(record.size() == 1 && record[0].empty()))
                ReportDataProblem(path, first, "record cut short; skipped");
            return;
        }
        // The whole record is already consumed, so continuing keeps the next record aligned.
        if (record[0].empty()) {
            ReportDataProblem(path, first, "record without a name; skipped");
            continue;
        }
        handle(record, path, first);
    }
}

template <typename T>
void AddToRegistry(KeyedCollection<T>& registry, T item, const std::string& name, const std::string& path, int line)
{
    if (!registry.Add(std::move(item), name))
        ReportDataProblem(path, line, "duplicate registry name '" + name + "'; the first is kept");
}

void LoadObjectRegistry(const std::string& fileName, std::int32_t drawingSurface, const std::shared_ptr<MessageReceiver>& parent)
{
    if (!g_cGlobalObjects)
        return;
    ReadRegistryRecords(fileName, 1, [&](const std::vector<std::string>& record, const std::string& path, int line) {
        // The descriptor path is relative to the game folder. The object is registered under its
        // own ObjectName, not the record's text, and progress ticks even when creation fails.
        const std::string descriptor = g_strGamePath + record[0];
        const DataReferenceScope reference(descriptor, path, line);
        GameObjectPtr object = CreateGameObject(descriptor, drawingSurface, parent);
        if (object)
            AddToRegistry(*g_cGlobalObjects, object, object->ObjectName(), path, line);
        LoadingProgressTick();
    });
}

std::string ExpandGlobalInclude(const std::string& word, const void*)
{
    // Global scripts resolve includes from the word's own directory; there is no object context.
    return ResolveRegistryPath(word);
}

template <typename T>
T* FindIn(const std::unique_ptr<KeyedCollection<T>>& registry, const std::string& name)
{
    // A registry that was never created, or has been dropped, finds nothing.
    return registry ? registry->Find(name) : nullptr;
}

} // namespace

void CreateGlobalRegistries()
{
    // Assigning new collections drops any previous ones, along with whatever only they held.
    g_cGlobalObjects = std::make_unique<KeyedCollection<GameObjectPtr>>();
    g_cGlobalPictures = std::make_unique<KeyedCollection<std::shared_ptr<PictureReference>>>();
    g_cGlobalSoundStates = std::make_unique<KeyedCollection<std::shared_ptr<SoundState>>>();
    g_cGlobalScriptStates = std::make_unique<KeyedCollection<std::shared_ptr<ScriptState>>>();
    g_bReleasing = false;
}

void DropGlobalRegistries()
{
    g_cGlobalObjects.reset();
    g_cGlobalPictures.reset();
    g_cGlobalSoundStates.reset();
    g_cGlobalScriptStates.reset();
    g_bReleasing = false;
}

void LoadGlobalSoundStates()
{
    if (!g_cGlobalSoundStates)
        return;
    ReadRegistryRecords("globalsoundstates.txt", 4, [](const std::vector<std::string>& record, const std::string& path, int line) {
        auto sound = std::make_shared<SoundState>();
        sound->Name(record[0]);
        // A record has four lines: name, file, loop state and an unused fourth. Problems with the
        // file are reported at line + 1, where it is named.
        sound->Initialize(g_strGamePath + ResolveRegistryPath(record[1]), true);
        if (!sound->Playable())
            ReportDataProblem(path, line + 1, "file " + ReportedFileName(sound->Sound()) + " not found; the sound is silent");
        sound->SetLoopState(record[2]);
        AddToRegistry(*g_cGlobalSoundStates, sound, record[0], path, line);
        LoadingProgressTick();
    });
}

void LoadGlobalScripts()
{
    if (!g_cGlobalScriptStates)
        return;
    // A record has three lines: name, source and an unused third. Problems found while parsing
    // point at the source line.
    ReadRegistryRecords("globalscriptstates.txt", 3, [](const std::vector<std::string>& record, const std::string& path, int line) {
        auto script = std::make_shared<ScriptState>();
        script->Name(record[0]);
        const std::string source = g_strGamePath + ResolveRegistryPath(record[1]);
        const DataReferenceScope reference(source, path, line + 1);
        ParseScriptSource(*script, source, &ExpandGlobalInclude, nullptr);
        AddToRegistry(*g_cGlobalScriptStates, script, record[0], path, line);
    });
}

void LoadGlobalPictures()
{
    if (!g_cGlobalPictures)
        return;
    ReadRegistryRecords("globalpictures.txt", 3, [](const std::vector<std::string>& record, const std::string& path, int line) {
        auto picture = std::make_shared<PictureReference>();
        picture->m_strName = record[0];
        picture->m_strObjectPicture = ResolveRegistryPath(record[1]);
        // Surfaces are loaded only on the accelerated path; otherwise the entry holds just its
        // path. A picture that fails to load is still registered, with no surface.
        if (g_bDirectDraw) {
            const std::string file = g_strGamePath + picture->m_strObjectPicture;
            platform::BitmapResult loaded = LoadDisplayPicture(file);
            if (loaded.Ok()) {
                picture->m_ptrPictureDD = std::make_shared<platform::Surface>(std::move(loaded.surface));
            } else {
                const DataReferenceScope reference(file, path, line + 1);
                ReportPictureProblem(file, loaded.error);
            }
        }
        AddToRegistry(*g_cGlobalPictures, picture, record[0], path, line);
    });
}

void LoadGlobalObjects(std::int32_t drawingSurface, const std::shared_ptr<MessageReceiver>& parent)
{
    LoadObjectRegistry("globalgameobjects.txt", drawingSurface, parent);
}

void LoadGlobalHotspotObjects(std::int32_t drawingSurface, const std::shared_ptr<MessageReceiver>& parent)
{
    LoadObjectRegistry("globalHotspotobjects.txt", drawingSurface, parent);
}

platform::BitmapResult LoadDisplayPicture(const std::string& picturePath)
{
    platform::BitmapResult loaded = platform::LoadBitmapFile(picturePath);
    if (loaded.Ok()) {
        // The surface takes the display depth, and the transparent colour is converted to a pixel
        // of that depth for the colour key.
        loaded.surface.SetDepth(g_displayDepth);
        loaded.surface.SetColorKey(platform::PixelOfDisplayValue(g_nTransparentColour, g_displayDepth));
    }
    return loaded;
}

platform::SharedPicture LoadSharedDisplayPicture(const std::string& picturePath)
{
    return platform::LoadSharedPicture(picturePath,
        { g_displayDepth, platform::PixelOfDisplayValue(g_nTransparentColour, g_displayDepth) });
}

void ReportPictureProblem(const std::string& picturePath, const std::string& error)
{
    // A file that exists but fails to load is reported with the loader's error; a missing one is
    // reported as not found.
    if (FileExists(picturePath))
        ReportFileProblem(picturePath, "cannot be read as a picture: " + error);
    else
        ReportFileProblem(picturePath, "not found");
}

GameObjectPtr GetGlobalObject(const std::string& name)
{
    GameObjectPtr* found = FindIn(g_cGlobalObjects, name);
    return found ? *found : nullptr;
}

PictureReference* GetGlobalPicture(const std::string& name)
{
    std::shared_ptr<PictureReference>* found = FindIn(g_cGlobalPictures, name);
    return found ? found->get() : nullptr;
}

std::shared_ptr<SoundState> GetGlobalSoundState(const std::string& name)
{
    std::shared_ptr<SoundState>* found = FindIn(g_cGlobalSoundStates, name);
    return found ? *found : nullptr;
}

std::shared_ptr<ScriptState> GetGlobalScriptState(const std::string& name)
{
    std::shared_ptr<ScriptState>* found = FindIn(g_cGlobalScriptStates, name);
    return found ? *found : nullptr;
}

bool GlobalObjectExists(const std::string& name)
{
    // While release is under way no object counts as existing, even if it is still in the
    // registry.
    if (g_bReleasing || !g_cGlobalObjects)
        return false;
    return g_cGlobalObjects->Contains(name);
}

std::vector<std::string> ReadScriptSource(const std::string& fullPath,
    std::string (*expandInclude)(const std::string& word, const void* context), const void* context,
    std::vector<ScriptLineOrigin>* origins)
{
    std::vector<std::string> lines;
    auto file = OpenGameFile(fullPath, FileMode::Read, false);
    if (!file)
        return lines;
    while (!file->AtEnd()) {
        std::string line = file->ReadLine();
        // A line containing subscript anywhere, in any case, is taken as an include; every other
        // line is kept along with its own file and line.
        if (!ContainsNoCase(line, "subscript")) {
            lines.push_back(std::move(line));
            if (origins)
                origins->push_back({ fullPath, file->LineNumber() });
            continue;
        }
        std::vector<std::string> words = SplitNonEmpty(line, " ");
        // words[1] names the included file, and any further words are ignored.
        if (words.size() < 2) {
            ReportDataProblem(fullPath, file->LineNumber(), "subscript without a file name; line skipped");
            continue;
        }
        const std::string includePath = g_strGamePath + expandInclude(words[1], context);
        const DataReferenceScope reference(includePath, fullPath, file->LineNumber());
        auto included = OpenGameFile(includePath, FileMode::Read, false);
        // An include that cannot be opened adds nothing, and the subscript line itself is never
        // kept.
        if (!included)
            continue;
        // Included lines are copied as they are, so a subscript inside them is not expanded.
        while (!included->AtEnd()) {
            lines.push_back(included->ReadLine());
            if (origins)
                origins->push_back({ included->Path(), included->LineNumber() });
        }
    }
    return lines;
}

void ParseScriptSource(ScriptState& script, const std::string& fullPath,
    std::string (*expandInclude)(const std::string& word, const void* context), const void* context)
{
    std::vector<ScriptLineOrigin> origins;
    const std::vector<std::string> lines = ReadScriptSource(fullPath, expandInclude, context, &origins);
    // Maps a 1-based position in lines to where it came from. Out of range, it falls back to the
    // main file at the last known line, or 0 when nothing was read.
    auto origin = [&](std::int32_t position) {
        if (position >= 1 && static_cast<std::size_t>(position) <= origins.size())
            return origins[static_cast<std::size_t>(position) - 1];
        return ScriptLineOrigin { fullPath, origins.empty() ? 0 : origins.back().line };
    };
    if (!script.Parse(lines)) {
        // An open block is reported at the last line; with 12 lines that is origins[11].
        const ScriptLineOrigin last = origin(static_cast<std::int32_t>(lines.size()));
        ReportDataProblem(last.file, last.line, "script '" + script.Name() + "': a block is still open at the end of the file");
    }
    for (const ScriptProblem& problem : script.Check()) {
        const ScriptLineOrigin at = origin(problem.line);
        ReportDataProblem(at.file, at.line, "script '" + script.Name() + "': " + problem.message);
    }
    // The origins move into the script last, after every report has used them.
    script.Origins(std::move(origins));
}

} // namespace bc
