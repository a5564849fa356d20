#include "logic/StartUp.h"

#include "logic/GameLogicLayer.h"
#include "scene/GlobalRegistries.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "shell/Strings.h"

namespace bc {
namespace {

bool g_bShutDownRequested = false;

void WriteRunFlag(const char* value)
{
    if (auto file = OpenGameFile(g_strGamePath + "\\GameRunning.txt", FileMode::Write, true)) {
        file->WriteLine(value);
        file->Close();
    }
}

} // namespace

void StartUp(std::int32_t windowDC)
{
    g_bShutDownRequested = false;
    WriteRunFlag("On");
    g_bDirectDraw = true;
    g_bReleasing = false;
    g_bAppActive = true;
    g_bNotEasy = !EqualsNoCase(g_strDifficulty, "Easy");

    CreateGlobalRegistries();
    g_cTimerObjects.Clear();
    LoadGlobalSoundStates();
    g_ptrGameLogicLayer = std::make_shared<GameLogicLayer>();
    LoadGlobalScripts();
    LoadGlobalPictures();
    LoadGlobalObjects(windowDC, g_ptrGameLogicLayer);
    LoadGlobalHotspotObjects(windowDC, g_ptrGameLogicLayer);

    g_ptrGameLogicLayer->Initialize(windowDC);
    g_ptrGameLogicLayer->TurnOn();
}

void ShutDown()
{
    WriteRunFlag("Off");
    if (std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer) {
        layer->TurnOff();
        layer->Release();
    }

    g_bReleasing = true;
    if (g_cGlobalObjects)
        for (const GameObjectPtr& object : g_cGlobalObjects->Snapshot())
            object->Release(true);
    g_bReleasing = false;

    DropGlobalRegistries();
    g_ptrGameLogicLayer.reset();
    g_cTimerObjects.Clear();
}

void RequestShutDown()
{
    g_bShutDownRequested = true;
}

bool ShutDownRequested()
{
    return g_bShutDownRequested;
}

} // namespace bc
