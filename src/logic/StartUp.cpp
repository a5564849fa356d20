#include "logic/StartUp.h"

#include "canvas/CanvasGlobals.h"
#include "logic/GameLogicLayer.h"
#include "platform/runtime/TimerService.h"
#include "render/Display.h"
#include "scene/GlobalRegistries.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "shell/LoadingProgress.h"
#include "shell/Settings.h"
#include "shell/Strings.h"
#include "shell/TextStream.h"

namespace bc {

std::unique_ptr<TextStream> g_ptrEventLog;

namespace {

void OpenEventLog()
{
    const std::string path = g_strGamePath + "\\general.txt";
    // Replaced by an empty file now, then kept open for appending (nothing
    // writes to it); a killed run leaves it empty too.
    if (auto fresh = OpenGameFile(path, FileMode::Write, true))
        fresh->Close();
    g_ptrEventLog = OpenGameFile(path, FileMode::Append, true);
}

void CloseEventLog()
{
    if (g_ptrEventLog)
        g_ptrEventLog->Close();
    g_ptrEventLog.reset();
}

void ReleaseGlobalObjects()
{
    if (!g_cGlobalObjects)
        return;
    g_bReleasing = true;
    // Release may reach back into the registry (lookups answer false now), so
    // the walk goes over a copy.
    for (const GameObjectPtr& object : g_cGlobalObjects->Snapshot())
        if (object)
            object->Release(true);
    g_bReleasing = false;
}

// Everything after the layer: the global objects, the registries, the log,
// the display and every timer still running.
void ReleaseEverythingElse()
{
    ReleaseGlobalObjects();
    SetGlobalCanvas(nullptr);
    DropPenTables();
    DropGlobalRegistries();
    g_cTimerObjects.Clear();
    CloseEventLog();
    RestoreDisplay();
    platform::Timers().KillAllTimers();
    g_bShutDownPending = false;
}

} // namespace

void StartUp(std::int32_t windowDC)
{
    g_bShutDownPending = false;
    TurnOnLoadingProgress();
    LoadingProgressTick();
    WriteRunFlag(true);
    g_bDirectDraw = true;
    g_bReleasing = false;
    g_bAppActive = true;

    g_bNotEasy = !EqualsNoCase(g_strDifficulty, "Easy");
    ApplyScriptSet(!g_bNotEasy);

    OpenEventLog();

    CreateGlobalRegistries();
    g_cTimerObjects.Clear();

    SetUpDisplay();

    LoadGlobalSoundStates();
    LoadingProgressTick();
    g_ptrGameLogicLayer = std::make_shared<GameLogicLayer>();
    LoadGlobalScripts();
    LoadingProgressTick();
    LoadGlobalPictures();
    LoadingProgressTick();
    // Canvases take the first pen when they load, so the pens come before the objects.
    CreateUndoBuffers();
    LoadUndoBuffers();
    LoadPenTable();
    LoadStampTable();
    LoadGlobalObjects(windowDC, g_ptrGameLogicLayer);
    SetGlobalCanvas(GetGlobalObject("GlobalCanvas"));
    LoadingProgressTick();
    LoadGlobalHotspotObjects(windowDC, g_ptrGameLogicLayer);
    TurnOffLoadingProgress();

    g_ptrGameLogicLayer->Initialize(windowDC);
    g_ptrGameLogicLayer->TurnOn();
}

void ShutDown()
{
    WriteRunFlag(false);
    // Held here so that the layer outlives its own TurnOff and Release even
    // when something inside them drops the global reference.
    if (std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer) {
        layer->TurnOff();
        layer->Release();
        g_ptrGameLogicLayer.reset();
    }
    ReleaseEverythingElse();
}

void ReloadGlobals(std::int32_t windowDC)
{
    if (g_cGlobalObjects)
        for (const GameObjectPtr& object : g_cGlobalObjects->Snapshot())
            if (object)
                object->TurnOff();
    ReleaseGlobalObjects();
    SetGlobalCanvas(nullptr);
    DropGlobalRegistries();
    CreateGlobalRegistries();
    LoadGlobalSoundStates();
    LoadGlobalScripts();
    LoadGlobalPictures();
    LoadGlobalObjects(windowDC, g_ptrGameLogicLayer);
    SetGlobalCanvas(GetGlobalObject("GlobalCanvas"));
    LoadGlobalHotspotObjects(windowDC, g_ptrGameLogicLayer);
}

void RequestShutDown()
{
    g_bShutDownPending = true;
    platform::Timers().InterruptDispatch();
}

bool ShutDownRequested()
{
    return g_bShutDownPending;
}

void DiscardGame()
{
    if (std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer) {
        layer->Release();
        g_ptrGameLogicLayer.reset();
    }
    ReleaseEverythingElse();
}

} // namespace bc
