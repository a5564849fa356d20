// The real program killed (SIGKILL) at random moments while it saves, again
// and again: every file it writes is afterwards either the old or the new
// complete file, and the next launch notices the run that did not end.

#include "logic/ScreenKeeper.h"
#include "platform/files/GameFolder.h"
#include "platform/pictures/BitmapFile.h"
#include "shell/DataReport.h"
#include "shell/GameGlobals.h"
#include "support/DemoGameFolder.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace bc {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 50;
constexpr int kPaintingKills = 30;
// Kills land this long (at most) after the launch, or after the game reports
// that it has started and is about to save.
constexpr int kMaxKillDelayMs = 150;
// Save pairs in one run: far more than fit into the longest delay.
constexpr int kSavePairs = 2000;

constexpr const char* kLeftoverReport = "[shell] GameRunning.txt still reads On";

// Teddy's state is the one thing the two saved versions differ in.
const std::string kRoom = "dump -\nsend cs_floor1doorroom1\n";
const std::string kSaveA = "send toobj_teddy_changestate_better1\nsave\n";
const std::string kSaveB = "send toobj_teddy_changestate_default-owww\nsave\n";

// When the kill delay starts: at the launch (the kill may land among the
// settings written at start-up) or at the game's first line of output (the
// dump that opens every script here, before the saves).
enum class KillFrom { Launch, FirstOutput };

struct Outcome {
    bool killed = false; // ended by the signal, not on its own
    int exitStatus = -1;
    std::string err;
};

class KilledGameTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(BC_GAME_BINARY))
            GTEST_SKIP() << "the program is not built: " << BC_GAME_BINARY;
        ResetGameGlobals();
        m_script = m_folder.Root() / "kill-script.txt";
        m_err = m_folder.Root() / "kill-err.txt";
    }
    void TearDown() override { ResetGameGlobals(); }

    // Runs the program on the folder with the script. With a kill delay, the
    // program is killed that long after the moment given; otherwise it runs
    // to its end.
    Outcome Launch(const std::string& script, std::optional<std::chrono::microseconds> killAfter,
        KillFrom from = KillFrom::FirstOutput)
    {
        std::ofstream(m_script, std::ios::binary | std::ios::trunc) << script;
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string binary = BC_GAME_BINARY;
        const std::string gameDir = m_folder.Root().string();
        const std::string scriptPath = m_script.string();
        std::vector<char*> argv { const_cast<char*>(binary.c_str()), const_cast<char*>("--headless"),
            const_cast<char*>("--game-dir"), const_cast<char*>(gameDir.c_str()), const_cast<char*>("--script"),
            const_cast<char*>(scriptPath.c_str()), nullptr };
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        Outcome outcome;
        if (spawned != 0) {
            ::close(out[0]);
            ADD_FAILURE() << "cannot start " << binary;
            return outcome;
        }
        // Output is read to its end (or to the first bytes when killing), so
        // that the program never blocks on a full pipe.
        char buffer[4096];
        if (!killAfter || from == KillFrom::FirstOutput)
            while (::read(out[0], buffer, sizeof buffer) > 0 && !killAfter) { }
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            ::kill(pid, SIGKILL);
        }
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.err = test::ReadRealFile(m_err);
        platform::RefreshGameFolderListings();
        return outcome;
    }

    // Runs the script to its orderly end and returns the saved game.
    std::string SavedAfter(const std::string& script)
    {
        const Outcome outcome = Launch(script + "quit\n", std::nullopt);
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
        return m_folder.Read("userdata.txt");
    }

    // The records of the saved game as the game itself loads them; -1 when
    // anything in it was reported as damaged.
    int LoadedRecords()
    {
        ClearDataProblems();
        SetDataReportQuiet(true);
        ScreenKeeper keeper;
        keeper.LoadGame("userdata.txt");
        SetDataReportQuiet(false);
        const bool clean = DataProblems().empty();
        ClearDataProblems();
        return clean ? static_cast<int>(keeper.Mementos().Count()) : -1;
    }

    // Leftover temporary files of one file's writes in a folder of the game (the game folder itself by default).
    int Temporaries(const std::string& name, const std::string& folder = "") const
    {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(m_folder.Root() / folder))
            if (entry.path().filename().string().starts_with("." + name + "."))
                ++count;
        return count;
    }

    test::DemoGameFolder m_folder;
    fs::path m_script;
    fs::path m_err;
};

TEST_F(KilledGameTest, SavedFilesAreTheOldOrTheNewOneAndTheNextLaunchNotesTheKill)
{
    // The two versions a save may write. The saved game depends on the last
    // change alone, whatever the game started from.
    const std::string versionA = SavedAfter(kRoom + kSaveA);
    const std::string versionB = SavedAfter(kRoom + kSaveB);
    ASSERT_NE(versionA, versionB);
    ASSERT_EQ(SavedAfter(kRoom + kSaveA), versionA);
    ASSERT_EQ(SavedAfter(kRoom + kSaveB), versionB);
    const std::string helpFlags = m_folder.Read("HelpSys.txt");
    const int records = LoadedRecords();
    ASSERT_GE(records, 3); // the intro, the tool bar and the room
    ASSERT_EQ(m_folder.Read("GameRunning.txt"), "Off\r\n");

    std::string script = kRoom;
    for (int i = 0; i < kSavePairs; ++i)
        script += kSaveA + kSaveB;
    script += "quit\n";

    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delayUs(0, kMaxKillDelayMs * 1000);
    int killed = 0;
    int insideAWrite = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::string runFlagBefore = m_folder.Read("GameRunning.txt");
        const bool lastRunEnded = runFlagBefore == "Off\r\n";
        const KillFrom from = kill % 2 ? KillFrom::Launch : KillFrom::FirstOutput;
        const Outcome outcome = Launch(script, std::chrono::microseconds(delayUs(random)), from);
        killed += outcome.killed ? 1 : 0;

        // The launch reports a last run that did not end in order, and only
        // then (a kill soon after the launch may come before the report).
        const bool reported = outcome.err.find(kLeftoverReport) != std::string::npos;
        if (lastRunEnded) {
            EXPECT_FALSE(reported) << outcome.err;
        } else if (from == KillFrom::FirstOutput) {
            EXPECT_TRUE(reported) << outcome.err;
        }

        const std::string saved = m_folder.Read("userdata.txt");
        EXPECT_TRUE(saved == versionA || saved == versionB) << saved;
        EXPECT_EQ(LoadedRecords(), records);
        EXPECT_EQ(m_folder.Read("HelpSys.txt"), helpFlags);
        // "On" once the start-up wrote it; a kill before leaves the old flag.
        const std::string runFlag = m_folder.Read("GameRunning.txt");
        if (!outcome.killed) {
            EXPECT_EQ(runFlag, "Off\r\n");
        } else if (from == KillFrom::FirstOutput) {
            EXPECT_EQ(runFlag, "On\r\n");
        } else {
            EXPECT_TRUE(runFlag == "On\r\n" || runFlag == runFlagBefore) << runFlag;
        }
        EXPECT_EQ(m_folder.Read("GameMode.txt"), "Normal\r\n");
        EXPECT_EQ(m_folder.Read("DifficultyLevel.txt"), "Normal\r\n");
        EXPECT_EQ(m_folder.Read("Personalize.txt"), "Off\r\n");
        EXPECT_EQ(m_folder.Read("GraphicsMode.txt"), "32\r\n");
        EXPECT_EQ(m_folder.Read("general.txt"), "");
        // A killed write leaves its temporary file; the next write of the file removes it.
        bool temporaryLeft = false;
        for (const char* file : { "userdata.txt", "HelpSys.txt", "GameRunning.txt", "GameMode.txt",
                 "DifficultyLevel.txt", "Personalize.txt", "GraphicsMode.txt", "general.txt" }) {
            EXPECT_LE(Temporaries(file), 1) << file;
            temporaryLeft = temporaryLeft || Temporaries(file) > 0;
        }
        insideAWrite += temporaryLeft ? 1 : 0;
    }
    // Nearly every run is killed while it saves, not after it ended, and
    // some kills land inside a write (between its temporary file and the rename).
    EXPECT_GE(killed, kKills * 9 / 10);
    EXPECT_GE(insideAWrite, 1) << "of " << killed << " runs killed";
    RecordProperty("kills_inside_a_write", insideAWrite);
}

// The painting of the demo's paint studio, saved each time the player leaves
// the studio: a killed save leaves the old or the new complete picture.
TEST_F(KilledGameTest, PaintingsAreTheOldOrTheNewPicture)
{
    const std::string painting = "Info/GlobalReferences/Canvas/easel.bmp";
    // A click in the paper fills all of it: blue on one visit, red (the colour
    // the canvas starts with) on the next; leaving the studio saves.
    const std::string fillBlue = "send cs_paintstudio\nsend toobj_easel_floodfill_on\n"
                                 "send toobj_easel_changecolor_0_0_255_0\nclick 400 200\nsend cs_floor1hall1\n";
    const std::string fillRed = "send cs_paintstudio\nsend toobj_easel_floodfill_on\nclick 400 200\nsend cs_floor1hall1\n";
    const std::string blank = m_folder.Read(painting);
    ASSERT_TRUE(platform::DecodeBitmap(blank).Ok());
    Launch("dump -\n" + fillBlue + "quit\n", std::nullopt);
    const std::string blue = m_folder.Read(painting);
    Launch("dump -\n" + fillRed + "quit\n", std::nullopt);
    const std::string red = m_folder.Read(painting);
    ASSERT_NE(blue, blank);
    ASSERT_NE(red, blue);
    const platform::BitmapResult picture = platform::DecodeBitmap(red);
    ASSERT_TRUE(picture.Ok());
    ASSERT_EQ(picture.surface.GetPixel(200, 200), platform::MakePixel(255, 0, 0));

    std::string script = "dump -\n";
    for (int i = 0; i < kSavePairs / 4; ++i)
        script += fillBlue + fillRed;
    script += "quit\n";
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> delayUs(0, kMaxKillDelayMs * 1000);
    int killed = 0;
    int insideAWrite = 0;
    for (int kill = 1; kill <= kPaintingKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const Outcome outcome = Launch(script, std::chrono::microseconds(delayUs(random)));
        killed += outcome.killed ? 1 : 0;
        const std::string now = m_folder.Read(painting);
        EXPECT_TRUE(now == blank || now == blue || now == red) << now.size() << " bytes";
        const int temporaries = Temporaries("easel.bmp", "Info/GlobalReferences/Canvas");
        EXPECT_LE(temporaries, 1);
        insideAWrite += temporaries;
    }
    EXPECT_GE(killed, kPaintingKills * 9 / 10);
    EXPECT_GE(insideAWrite, 1) << "of " << killed << " runs killed";
    RecordProperty("kills_inside_a_write", insideAWrite);
}

} // namespace
} // namespace bc
