#pragma once

#include "scene/GameObject.h"
#include "shell/KeyedCollection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bc {

class GameObjectMemento;

// One line of the screen list: where a screen's descriptor file is and the
// screen's name (the descriptor's second line).
struct ScreenInfoEntry {
    std::string m_strScreenFilePath;
    std::string m_strScreenName;
};

// A built screen kept in the cache.
struct ScreenCacheEntry {
    GameObjectPtr m_ptrGameObject;
    // How many GetScreen calls ago it was last asked for; higher is older.
    std::int16_t m_nTimeStamp = 0;
    // Not shown any more, so it may be evicted.
    bool m_bIsReleased = false;
};

// Knows every screen by name, builds a screen the first time it is needed and
// keeps five built screens where it can (only a screen the layer let go and
// no longer shows is evicted, never "tools" or "cursors"), and remembers what the
// player left on every screen as mementos, which are also the saved game
// ("userdata.txt"). Screens of type "subgame" and tutorial screens are never
// cached nor remembered.
class ScreenKeeper {
public:
    static constexpr std::size_t kCacheLimit = 5;

    ScreenKeeper();
    ~ScreenKeeper();
    ScreenKeeper(const ScreenKeeper&) = delete;
    ScreenKeeper& operator=(const ScreenKeeper&) = delete;

    // Reads the screen list (a game path such as "\Info\screens.txt"). The
    // logic layer is held weakly and becomes the parent of every screen built;
    // the surface is handed to every screen built.
    void InitializeScreenKeeper(const std::string& screenMasterFileName,
        const std::shared_ptr<MessageReceiver>& logicLayer, std::int32_t screenSurface);

    // The screen of that name with its remembered state put back: from the
    // cache, or built from its files. Null for a name the list does not know
    // or a screen that cannot be built.
    GameObjectPtr GetScreen(const std::string& screenName);
    bool DoesScreenExist(const std::string& screenName) const;
    // True when the screen object itself is in the cache.
    bool IsCached(const GameObject* screen) const;

    // Remembers the state of a cached screen; a screen not cached is not remembered.
    void SaveScreen(const GameObjectPtr& screen);
    // Puts the remembered state back into the screen.
    void LoadScreen(const GameObjectPtr& screen);
    void RefreshScreen(const GameObjectPtr& screen) { LoadScreen(screen); }
    // A screen the player left, to be shown again: its remembered state is put
    // back, and one evicted meanwhile is built again by name (null when that fails).
    GameObjectPtr RecallScreen(const GameObjectPtr& screen);
    // Lets the cache evict the screen.
    void FreeToReleaseScreen(const GameObjectPtr& screen);
    // How the keeper learns which screens are on show (the game logic layer's
    // current screen, tool bar and cursors): the cache never evicts one of
    // them, whatever marks it carries.
    void SetOnShowTest(std::function<bool(const GameObject& screen)> isOnShow) { m_isOnShow = std::move(isOnShow); }
    // Remembers, releases and drops a cached screen.
    void ReleaseScreen(const GameObjectPtr& screen);

    // Reads the saved game (a file name in the game folder). A missing file is
    // a new game; a damaged one keeps the records read before the damage
    // (a first line other than "begin" is reported, and the records after it read).
    void LoadGame(const std::string& fileName);
    // Remembers every cached screen and writes every memento (but those of
    // shooter, square, cursors and tutorial objects) to the file, which is
    // replaced in one step.
    void SaveGame(const std::string& fileName);

    // Releases every cached screen and forgets everything.
    void Release();

    // The name of the screen whose files are being read to build it, "" when
    // none is (for the live reload, which learns what each screen was built from).
    static const std::string& ScreenBeingBuilt();

    const KeyedCollection<ScreenInfoEntry>& ScreenInfo() const { return m_cScreenInfo; }
    const KeyedCollection<ScreenCacheEntry>& ScreenCache() const { return m_cScreenCache; }
    const KeyedCollection<std::shared_ptr<GameObjectMemento>>& Mementos() const { return m_cMementos; }

private:
    void StoreMemento(const std::shared_ptr<GameObjectMemento>& memento);
    void ApplyMemento(GameObject& screen);
    std::shared_ptr<GameObjectMemento> MementoOf(GameObject& screen);
    ScreenCacheEntry* FindCacheEntry(const std::string& screenName);
    void EvictOne();

    KeyedCollection<ScreenInfoEntry> m_cScreenInfo;
    KeyedCollection<ScreenCacheEntry> m_cScreenCache;
    KeyedCollection<std::shared_ptr<GameObjectMemento>> m_cMementos;
    std::weak_ptr<MessageReceiver> m_ptrLogicLayer;
    std::int32_t m_hScreenSurface = 0;
    std::function<bool(const GameObject& screen)> m_isOnShow;
};

} // namespace bc
