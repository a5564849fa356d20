#include "BenchFrames.h"
#include "BenchRatio.h"
#include "arcade/CellObject_BBall.h"
#include "arcade/CellObject_Shooter.h"
#include "arcade/CellObject_Shot.h"
#include "arcade/PlayAreaObject_Bkr.h"
#include "arcade/PlayAreaObject_Bob.h"
#include "arcade/PlayAreaObject_Shtr.h"
#include "logic/GameLogicLayer.h"
#include "platform/runtime/Random.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectFactory.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameTimers.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

// One tick of each arcade game with the largest field its rules allow, as a
// fraction of the game's tick period; and a whole frame of the demo's shooter
// screen against a copy of the frame. The games are the demo's own, in a copy
// of its game folder whose formation file holds one formation of 40 enemies.
namespace {

using namespace bc;

constexpr int kEnemies = 40;
constexpr int kShots = 10;

// Messages that reach the top of a tree end here.
struct Top : MessageReceiver {
    void HandleMessage(const std::string&, GameObject*, bool, bool&) override { }
};

// A copy of the demo game in the temporary folder, deleted at exit.
class DemoCopy {
public:
    DemoCopy()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bc-arcade-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return;
        m_root = pattern;
        std::error_code error;
        std::filesystem::copy(std::filesystem::path(BC_SOURCE_DIR) / "game", m_root,
            std::filesystem::copy_options::recursive, error);
        std::string formation;
        for (int i = 0; i < kEnemies; ++i)
            formation += std::to_string(60 + (i % 10) * 55) + " " + std::to_string(40 + (i / 10) * 45) + " ";
        std::ofstream(m_root / "Info" / "shooterdata.txt", std::ios::binary) << formation << "*\r\n";
        m_usable = !error && SetGamePath(m_root);
        SetDataReportQuiet(true);
    }
    ~DemoCopy()
    {
        ClearGamePath();
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    bool Usable() const { return m_usable; }

private:
    std::filesystem::path m_root;
    bool m_usable = false;
};

// The sub-game screen of the demo, turned on, with its play area's game started.
template <typename Kind>
std::shared_ptr<Kind> StartGame(const char* screenName, const char* areaName, GameObjectPtr& screen)
{
    platform::SeedRandom(1);
    static const auto top = std::make_shared<Top>();
    screen = CreateGameObject(g_strGamePath + "\\Info\\Screens\\" + screenName + "\\object.txt", 0, top);
    if (!screen)
        return nullptr;
    screen->TurnOn();
    GameObjectPtr* area = screen->Children().Find(areaName);
    auto playArea = area ? std::dynamic_pointer_cast<Kind>(*area) : nullptr;
    if (playArea) {
        bool isValid = false;
        playArea->HandleMessage("startgame", nullptr, false, isValid);
    }
    return playArea;
}

// Every shot of the shooter in the air among the enemies, and every enemy
// there to be hit: the shots fly up from rows between the enemies' rows.
void ArmShooter(PlayAreaObject_Shtr& area)
{
    const auto& cells = area.AreaCells();
    for (int i = 0; i < kEnemies; ++i) {
        auto& enemy = static_cast<CellObject_Shooter&>(*cells[static_cast<std::size_t>(i)]);
        enemy.m_nExpiredTicks = 0;
        enemy.Visible(true);
    }
    for (int j = 0; j < kShots; ++j) {
        auto& shot = static_cast<CellObject_Shot&>(*cells[static_cast<std::size_t>(kEnemies + j)]);
        shot.Visible(true);
        shot.SetGoal(static_cast<std::int16_t>(70 + j * 60), static_cast<std::int16_t>(60 + (j % 4) * 45));
        shot.Reset();
        shot.SetGoodCell(j % 3 != 0);
        shot.Update();
    }
}

// One tick of a game of the demo, timed alone. ready (untimed, once) tells
// whether the game started with its largest field, and may grow it there;
// prepare (untimed, before each tick) puts the field back into its busiest
// shape. The game must still run at the end.
template <typename Kind>
void TickGame(benchmark::State& state, const char* screenName, const char* areaName,
    const std::function<bool(Kind&)>& ready, const std::function<void(Kind&)>& prepare = {})
{
    DemoCopy demo;
    CreateGlobalRegistries();
    GameObjectPtr screen;
    auto area = demo.Usable() ? StartGame<Kind>(screenName, areaName, screen) : nullptr;
    if (!area || !ready(*area)) {
        state.SkipWithError("the game did not start with its largest field");
        DropGlobalRegistries();
        return;
    }
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare(*area);
            state.ResumeTiming();
        }
        area->UpdateGameData();
    }
    if (area->Stopped() || area->Phase() != 1)
        state.SkipWithError("the game ended or paused");
    screen->Release(false);
    DropGlobalRegistries();
}

void BM_ShooterTick(benchmark::State& state)
{
    TickGame<PlayAreaObject_Shtr>(state, "shootergame", "shooterarea",
        [](PlayAreaObject_Shtr& area) { return area.EnemyCount() == kEnemies; }, ArmShooter);
}
BENCHMARK(BM_ShooterTick);

void BM_BobblerTick(benchmark::State& state)
{
    TickGame<PlayAreaObject_Bob>(state, "bobblergame", "bobblerarea", [](PlayAreaObject_Bob& area) {
        while (area.CellsMade() < 42)
            area.SpawnBadCells(3);
        return area.AreaCells().size() == 42;
    });
}
BENCHMARK(BM_BobblerTick);

void BM_BreakerTick(benchmark::State& state)
{
    // Each tick the ball is in among the bricks, all of them up: it hits one.
    TickGame<PlayAreaObject_Bkr>(state, "breakergame", "breakerarea",
        [](PlayAreaObject_Bkr& area) { return area.AreaCells().size() == 32; },
        [](PlayAreaObject_Bkr& area) {
            for (const auto& cell : area.AreaCells())
                if (cell->CurrentState() != "default")
                    cell->ProcessState("default");
            const auto& brick = *area.AreaCells().front();
            area.Ball()->MoveTo(static_cast<std::int16_t>(brick.xpos() + 30), static_cast<std::int16_t>(brick.ypos() + 10));
        });
}
BENCHMARK(BM_BreakerTick);

void BM_Memcpy(benchmark::State& state)
{
    bc::bench::CopyFrames(state);
}
BENCHMARK(BM_Memcpy);

// The whole frame of the shooter screen in a game: the background, the
// buttons and hearts, 40 enemies, the cannon and all ten shots, the cursor.
void BM_ShooterFrame(benchmark::State& state)
{
    DemoCopy demo;
    if (!demo.Usable()) {
        state.SkipWithError("no copy of the demo game");
        return;
    }
    CreateGlobalRegistries();
    auto layer = std::make_shared<GameLogicLayer>();
    LoadGlobalObjects(0, layer);
    layer->Initialize(0);
    layer->TurnOn();
    bool isValid = false;
    layer->HandleMessage("subgame_shootergame", nullptr, false, isValid);
    GameObjectPtr screen = layer->CurrentScreen();
    GameObjectPtr* found = screen ? screen->Children().Find("shooterarea") : nullptr;
    auto area = found ? std::dynamic_pointer_cast<PlayAreaObject_Shtr>(*found) : nullptr;
    if (!area || area->EnemyCount() != kEnemies) {
        state.SkipWithError("the shooter screen did not come up with 40 enemies");
        return;
    }
    area->HandleMessage("startgame", nullptr, false, isValid);
    ArmShooter(*area);
    layer->MapMouseCoords(400, 500);
    bc::bench::DrawFrames(state, layer);
    ResetGameTimers();
}
BENCHMARK(BM_ShooterFrame);

} // namespace

int main(int argc, char** argv)
{
    using bc::bench::TimeRatio;
    using bc::bench::Timings;
    // A tick's time as a fraction of the game's tick period (the shooter's on "Hard", the shorter).
    auto fraction = [](const char* name, double periodSeconds) {
        return [=](const Timings& t) {
            auto found = t.find(name);
            return found == t.end() ? std::numeric_limits<double>::quiet_NaN() : found->second / periodSeconds;
        };
    };
    return bc::bench::RunWithRatios(argc, argv,
        {
            { "shooter_tick_fraction_of_tick", fraction("BM_ShooterTick", 0.050), "<=", 0.005 },
            { "bobbler_tick_fraction_of_tick", fraction("BM_BobblerTick", 0.075), "<=", 0.005 },
            { "breaker_tick_fraction_of_tick", fraction("BM_BreakerTick", 0.050), "<=", 0.005 },
            { "shooter_frame_vs_memcpy", [](const Timings& t) { return TimeRatio(t, "BM_ShooterFrame", "BM_Memcpy"); },
                "<=", 6.0 },
        });
}
