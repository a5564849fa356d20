/*
 * ReloadScreens lets go of screens whose data went stale and builds them again by name, keeping
 * the player where they were. Shown stale screens are turned off and their state saved first.
 * Stale cached screens are released, and uncached shown ones are released directly. Global objects
 * are reloaded, and the shown screens are rebuilt and turned on. When cursors or globals changed,
 * the cursor objects are looked up again and put back on the cursors screen at their old place.
 * With globals set, every screen counts as stale.
 */
#include "logic/GameLogicLayer.h"

#include "logic/ScreenKeeper.h"
#include "scene/GlobalRegistries.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Strings.h"

#include <algorithm>

namespace bc {

void GameLogicLayer::ReloadScreens(
    const std::vector<std::string>& stale, bool globals, const std::function<void()>& reloadGlobals)
{
    if (!m_ptrScreenKeeper)
        return;
    // Names are compared ignoring case. With globals set, any non-null screen is stale.
    auto isStale = [&](const GameObjectPtr& screen) {
        return screen
            && (globals || std::any_of(stale.begin(), stale.end(), [&](const std::string& name) {
                   return EqualsNoCase(name, screen->ObjectName());
               }));
    };

    // Let go of every stale screen; the shown ones are remembered first, as when the player leaves them.
    struct Shown {
        GameObjectPtr* screen;
        std::string name;
        bool cached;
    };
    std::vector<Shown> rebuild;
    for (GameObjectPtr* shown : { &m_ptrCurrentScreen, &m_ptrToolsScreen, &m_ptrCursorsScreen }) {
        if (!isStale(*shown))
            continue;
        (*shown)->TurnOff();
        // Saving before the release lets GetScreen apply the same memento to the rebuilt screen.
        m_ptrScreenKeeper->SaveScreen(*shown);
        // Read now, because releasing the screen below takes it out of the cache.
        rebuild.push_back({ shown, (*shown)->ObjectName(), m_ptrScreenKeeper->IsCached(shown->get()) });
    }
    const bool cursorsRebuilt = globals || isStale(m_ptrCursorsScreen);
    if (cursorsRebuilt) {
        for (GameObjectPtr* cursor : { &m_ptrCursor, &m_ptrPersonCursor }) {
            if (*cursor && m_ptrCursorsScreen)
                m_ptrCursorsScreen->RemoveChild((*cursor)->ObjectName());
            if (*cursor)
                (*cursor)->TurnOff();
        }
    }
    // A copy, because ReleaseScreen removes entries from the cache it would otherwise be walking.
    std::vector<GameObjectPtr> cached;
    for (const auto& entry : m_ptrScreenKeeper->ScreenCache())
        cached.push_back(entry.item.m_ptrGameObject);
    for (const GameObjectPtr& screen : cached)
        if (isStale(screen))
            m_ptrScreenKeeper->ReleaseScreen(screen);
    // A shown screen that the cache never keeps (a sub-game) is let go here.
    // The previous screen, when it was let go, is built again by name when
    // the player goes back (ScreenKeeper::RecallScreen).
    for (const Shown& shown : rebuild)
        if (!shown.cached)
            (*shown.screen)->Release(false);

    if (globals && reloadGlobals)
        reloadGlobals();

    for (const Shown& shown : rebuild) {
        // A screen that cannot be rebuilt leaves its slot null after the report.
        GameObjectPtr built = m_ptrScreenKeeper->GetScreen(shown.name);
        if (!built)
            ReportDataProblem(g_strGamePath + kScreenListFile, 0, "screen '" + shown.name + "' cannot be built again");
        *shown.screen = built;
        if (built)
            built->TurnOn();
    }
    if (cursorsRebuilt) {
        const GameObjectPtr oldCursor = m_ptrCursor;
        m_ptrCursor = GetGlobalObject(m_strCursorName + "cursor");
        // The new cursor takes the old one's position.
        if (m_ptrCursor && oldCursor && m_ptrCursor != oldCursor) {
            m_ptrCursor->xpos(oldCursor->xpos());
            m_ptrCursor->ypos(oldCursor->ypos());
        }
        // The person cursor is fetched again only if one was in use.
        if (m_ptrPersonCursor)
            m_ptrPersonCursor = GetGlobalObject("personcursor");
        if (m_ptrCursorsScreen) {
            for (const GameObjectPtr& cursor : { m_ptrPersonCursor, m_ptrCursor }) {
                if (!cursor)
                    continue;
                m_ptrCursorsScreen->AddChildObject(cursor);
                if (!cursor->ObjectOn())
                    cursor->TurnOn();
            }
        }
    }
    RedrawNextFrame();
}

} // namespace bc
