/*
 * Knows every screen by name, keeps built screens in a bounded cache, and remembers each screen's
 * state as a memento keyed by object name. InitializeScreenKeeper must run first: it reads the
 * master list into name-to-descriptor entries, and GetScreen builds only names found there.
 * GetScreen revives a cached screen or builds a new one, applies any memento, and caches it,
 * evicting the least recently fetched released screen when full. Leaving a screen goes through
 * SaveScreen and FreeToReleaseScreen, and ReleaseScreen stores a memento before releasing.
 * SaveGame and LoadGame write and read the mementos as records between "begin" and "end" lines.
 */
#include "logic/ScreenKeeper.h"

#include "scene/GameObjectMemento.h"
#include "scene/ObjectFactory.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Strings.h"

#include <limits>
#include <utility>

namespace bc {
namespace {

// Sub-games and tutorials start afresh every time: never cached, never remembered.
bool IsNeverKept(const GameObject& screen)
{
    // Type is matched exactly and the name by substring, both ignoring case.
    return EqualsNoCase(screen.ObjectType(), "subgame") || ContainsNoCase(screen.ObjectName(), "tutorial");
}

bool IsNeverEvicted(const GameObject& screen)
{
    // The tools and cursors screens stay cached even when marked released.
    return EqualsNoCase(screen.ObjectName(), "tools") || EqualsNoCase(screen.ObjectName(), "cursors");
}

// These objects are remembered while the game runs but start afresh in the next one.
bool IsNeverSaved(const std::string& objectName)
{
    // A substring match ignoring case, so any name containing "Square" is left out of saved games.
    for (const char* word : { "shooter", "square", "cursors", "tutorial" })
        if (ContainsNoCase(objectName, word))
            return true;
    return false;
}

std::string& BuildingName()
{
    static std::string name;
    return name;
}

// Names the screen being built while its files are read; builds may nest.
class BuildingScope {
public:
    // Swaps in the new name and keeps the outer one, so a nested build restores its parent's name
    // when it ends.
    explicit BuildingScope(const std::string& name) : m_outer(std::exchange(BuildingName(), name)) { }
    ~BuildingScope() { BuildingName() = m_outer; }
    BuildingScope(const BuildingScope&) = delete;
    BuildingScope& operator=(const BuildingScope&) = delete;

private:
    std::string m_outer;
};

} // namespace

const std::string& ScreenKeeper::ScreenBeingBuilt()
{
    return BuildingName();
}

ScreenKeeper::ScreenKeeper() = default;
ScreenKeeper::~ScreenKeeper() = default;

void ScreenKeeper::InitializeScreenKeeper(const std::string& screenMasterFileName,
    const std::shared_ptr<MessageReceiver>& logicLayer, std::int32_t screenSurface)
{
    // Held without ownership and locked only while building, so the keeper does not keep the layer
    // alive.
    m_ptrLogicLayer = logicLayer;
    m_hScreenSurface = screenSurface;
    const std::string listPath = g_strGamePath + screenMasterFileName;
    auto list = OpenGameFile(listPath, FileMode::Read, false);
    if (!list)
        return;
    while (!list->AtEnd()) {
        const std::string line = Trim(list->ReadLine());
        const int lineNumber = list->LineNumber();
        if (line.empty())
            continue;
        const DataReferenceScope reference(g_strGamePath + line, listPath, lineNumber);
        auto descriptor = OpenGameFile(g_strGamePath + line, FileMode::Read, false);
        if (!descriptor)
            continue;
        // The first descriptor line is skipped; the second names the screen.
        descriptor->ReadLine();
        if (descriptor->AtEnd()) {
            ReportDataProblem(listPath, lineNumber, "descriptor " + line + " has no name line; screen skipped");
            continue;
        }
        const std::string name = Trim(descriptor->ReadLine());
        if (name.empty()) {
            ReportDataProblem(listPath, lineNumber, "descriptor " + line + " names no screen; screen skipped");
            continue;
        }
        // Add fails on a name already listed, and the first entry is kept.
        if (!m_cScreenInfo.Add(ScreenInfoEntry { line, name }, name))
            ReportDataProblem(listPath, lineNumber, "screen '" + name + "' is listed twice; the first is kept");
    }
}

bool ScreenKeeper::DoesScreenExist(const std::string& screenName) const
{
    return m_cScreenInfo.Contains(screenName);
}

// Compares object identity, not names, so a rebuilt screen with an old name does not count.
bool ScreenKeeper::IsCached(const GameObject* screen) const
{
    for (const auto& entry : m_cScreenCache)
        if (screen && entry.item.m_ptrGameObject.get() == screen)
            return true;
    return false;
}

ScreenCacheEntry* ScreenKeeper::FindCacheEntry(const std::string& screenName)
{
    for (auto& entry : m_cScreenCache)
        if (entry.item.m_ptrGameObject && EqualsNoCase(entry.item.m_ptrGameObject->ObjectName(), screenName))
            return &entry.item;
    return nullptr;
}

// Every lookup ages all entries by one, and the one found is reset to 0 and then aged to 1. For
// example, A is fetched and stamped 1; after two more lookups of other screens, A holds 3.
GameObjectPtr ScreenKeeper::GetScreen(const std::string& screenName)
{
    GameObjectPtr found;
    for (auto& entry : m_cScreenCache) {
        ScreenCacheEntry& cached = entry.item;
        if (!found && cached.m_ptrGameObject && EqualsNoCase(cached.m_ptrGameObject->ObjectName(), screenName)) {
            found = cached.m_ptrGameObject;
            ApplyMemento(*found);
            cached.m_bIsReleased = false;
            cached.m_nTimeStamp = 0;
        }
        // The cap stops the stamp from overflowing on screens never fetched again.
        if (cached.m_nTimeStamp < std::numeric_limits<std::int16_t>::max())
            ++cached.m_nTimeStamp;
    }
    if (found)
        return found;

    const ScreenInfoEntry* info = m_cScreenInfo.Find(screenName);
    if (!info)
        return nullptr;
    GameObjectPtr screen;
    {
        // The scope lasts only for the build, so ScreenBeingBuilt is empty again once it returns.
        const BuildingScope building(info->m_strScreenName);
        screen = CreateGameObject(g_strGamePath + info->m_strScreenFilePath, m_hScreenSurface, m_ptrLogicLayer.lock());
    }
    if (!screen)
        return nullptr;
    ApplyMemento(*screen);
    if (IsNeverKept(*screen))
        return screen;
    // If no entry qualifies, EvictOne frees nothing and the new screen is still added past the
    // limit.
    if (m_cScreenCache.Count() >= kCacheLimit)
        EvictOne();
    if (!m_cScreenCache.Add(ScreenCacheEntry { screen, 0, false }, screen->ObjectName()))
        ReportDataProblem(g_strGamePath + info->m_strScreenFilePath, 2,
            "screen name '" + screen->ObjectName() + "' is already in use; the screen is not cached");
    return screen;
}

// Only entries marked released qualify, excluding tools, cursors and the screen on show. Of those,
// the one with the highest stamp, the least recently fetched, is chosen.
void ScreenKeeper::EvictOne()
{
    GameObjectPtr oldest;
    // Any first qualifying entry replaces this starting value, because of the !oldest test.
    std::int16_t oldestStamp = std::numeric_limits<std::int16_t>::min();
    for (const auto& entry : m_cScreenCache) {
        const ScreenCacheEntry& cached = entry.item;
        if (!cached.m_bIsReleased || !cached.m_ptrGameObject || IsNeverEvicted(*cached.m_ptrGameObject))
            continue;
        // A screen let go and then shown again still carries its mark; the
        // screen on show is never taken away from under the player.
        if (m_isOnShow && m_isOnShow(*cached.m_ptrGameObject))
            continue;
        // Strictly higher: on a tie the earliest entry stays the choice.
        if (!oldest || cached.m_nTimeStamp > oldestStamp) {
            oldest = cached.m_ptrGameObject;
            oldestStamp = cached.m_nTimeStamp;
        }
    }
    if (oldest)
        ReleaseScreen(oldest);
}

std::shared_ptr<GameObjectMemento> ScreenKeeper::MementoOf(GameObject& screen)
{
    auto memento = std::make_shared<GameObjectMemento>();
    screen.CreateMemento(*memento);
    return memento;
}

void ScreenKeeper::StoreMemento(const std::shared_ptr<GameObjectMemento>& memento)
{
    // A memento without a name could never be found again.
    if (memento->m_strObjectName.empty())
        return;
    // Remove and then Add, so the newest memento replaces any older one with the same name.
    m_cMementos.Remove(memento->m_strObjectName);
    m_cMementos.Add(memento, memento->m_strObjectName);
}

void ScreenKeeper::ApplyMemento(GameObject& screen)
{
    if (const std::shared_ptr<GameObjectMemento>* memento = m_cMementos.Find(screen.ObjectName()))
        screen.LoadMemento(**memento);
}

// Screens outside the cache are not remembered. The memento is taken from the cached object found
// by name.
void ScreenKeeper::SaveScreen(const GameObjectPtr& screen)
{
    if (!screen || IsNeverKept(*screen))
        return;
    if (ScreenCacheEntry* cached = FindCacheEntry(screen->ObjectName()))
        StoreMemento(MementoOf(*cached->m_ptrGameObject));
}

void ScreenKeeper::LoadScreen(const GameObjectPtr& screen)
{
    if (screen)
        ApplyMemento(*screen);
}

// A screen never kept or still cached is reused with its memento applied. Otherwise it is built
// again by name.
GameObjectPtr ScreenKeeper::RecallScreen(const GameObjectPtr& screen)
{
    if (!screen)
        return nullptr;
    if (IsNeverKept(*screen) || IsCached(screen.get())) {
        LoadScreen(screen);
        return screen;
    }
    // Evicted (and so released) since the player left it.
    return GetScreen(screen->ObjectName());
}

void ScreenKeeper::FreeToReleaseScreen(const GameObjectPtr& screen)
{
    if (!screen)
        return;
    // Only marks the entry. The screen stays cached until EvictOne chooses it.
    if (ScreenCacheEntry* cached = FindCacheEntry(screen->ObjectName()))
        cached->m_bIsReleased = true;
}

void ScreenKeeper::ReleaseScreen(const GameObjectPtr& screen)
{
    if (!screen)
        return;
    // The collection is indexed from 1.
    for (std::size_t index = 1; index <= m_cScreenCache.Count(); ++index) {
        ScreenCacheEntry& cached = m_cScreenCache.Item(index);
        if (!cached.m_ptrGameObject || !EqualsNoCase(cached.m_ptrGameObject->ObjectName(), screen->ObjectName()))
            continue;
        // Keep the screen alive until it is out of the cache: releasing it may
        // reach back into this keeper.
        GameObjectPtr released = cached.m_ptrGameObject;
        // Sub-games leave no memento, so they start afresh next time.
        if (!EqualsNoCase(released->ObjectType(), "subgame"))
            StoreMemento(MementoOf(*released));
        m_cScreenCache.RemoveAt(index);
        released->Release(false);
        return;
    }
}

// Mementos are refreshed from every cached screen first. Mementos of screens released earlier are
// written too.
void ScreenKeeper::SaveGame(const std::string& fileName)
{
    for (const auto& entry : m_cScreenCache)
        if (entry.item.m_ptrGameObject)
            StoreMemento(MementoOf(*entry.item.m_ptrGameObject));

    auto file = OpenGameFile(g_strGamePath + "\\" + fileName, FileMode::Write, true);
    if (!file)
        return;
    file->WriteLine("begin");
    for (const auto& entry : m_cMementos)
        if (!IsNeverSaved(entry.item->m_strObjectName))
            entry.item->SaveToFile(*file);
    file->WriteLine("end");
    file->Close();
}

void ScreenKeeper::LoadGame(const std::string& fileName)
{
    const std::string path = g_strGamePath + "\\" + fileName;
    if (!FileExists(path))
        return;
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file)
        return;
    // The file's own first line; another one is reported, and the records after it still read.
    if (const std::string first = Trim(file->ReadLine()); file->LineNumber() == 1 && !EqualsNoCase(first, "begin"))
        ReportDataProblem(path, 1, "\"begin\" expected, found '" + first + "'; the records after it are read");
    while (true) {
        if (file->AtEnd()) {
            ReportDataProblem(path, file->LineNumber(), "saved game ends without \"end\"; the records read are kept");
            return;
        }
        const std::string line = Trim(file->ReadLine());
        const int lineNumber = file->LineNumber();
        if (EqualsNoCase(line, "end"))
            return;
        // Each record must open with "begin". Anything else ends the load, keeping the records
        // already read.
        if (!EqualsNoCase(line, "begin")) {
            ReportDataProblem(path, lineNumber, "\"begin\" expected, found '" + line + "'; the rest is ignored");
            return;
        }
        auto memento = std::make_shared<GameObjectMemento>();
        if (!memento->LoadFromFile(*file)) {
            ReportDataProblem(path, lineNumber, "damaged record; it and the rest are ignored");
            return;
        }
        // A duplicate name keeps the record read first.
        if (!m_cMementos.Add(memento, memento->m_strObjectName))
            ReportDataProblem(path, lineNumber, "a second record for '" + memento->m_strObjectName + "'; the first is kept");
    }
}

void ScreenKeeper::Release()
{
    // The cache is cleared before any screen is released, so a Release that reaches back into the
    // keeper finds it empty.
    const std::vector<ScreenCacheEntry> cached = m_cScreenCache.Snapshot();
    m_cScreenCache.Clear();
    for (const ScreenCacheEntry& entry : cached)
        if (entry.m_ptrGameObject)
            entry.m_ptrGameObject->Release(false);
    m_cScreenInfo.Clear();
    m_cMementos.Clear();
    m_ptrLogicLayer.reset();
}

} // namespace bc
