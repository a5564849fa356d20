#pragma once

#include "arcade/CellKind.h"
#include "arcade/PlayAreaObject.h"
#include "scene/ObjectFactory.h"
#include "shell/GameFiles.h"
#include "support/SceneFixture.h"
#include "support/SceneFolderFixture.h"

#include <memory>
#include <string>
#include <vector>

// Play areas built from small game folders: a parent screen "games" that
// records what reaches it, cells as coloured rectangles with the states
// "default" and "bad", and the sounds the games play.
namespace bc::test {

// A sound a cell plays, from the fixture sounds: a short one (half a second)
// or a long one (a second), so the length of what its player holds tells
// which one played last.
struct CellSound {
    std::string name;
    bool longSound = false;
};

class ArcadeTest : public SceneFixture {
protected:
    ArcadeTest();

    // A cell data file at the data path ("\Info\games\cell1data.txt") with its
    // files beside it: a width x height picture, the states "default" and "bad"
    // (each with its own frame) and the sounds.
    void WriteCellData(const std::string& dataPath, int width, int height, const std::vector<CellSound>& sounds = {});
    // The play area "area" of the type at "\Info\games\area.txt"; the sixth line of
    // its data file is cellFileLine.
    std::string WritePlayArea(const std::string& type, const std::string& cellFileLine = "nothing");
    // The shooter's files: a cell file naming a cell list of the given data
    // files (in the play area's folder, "<CurrentDirectory>\" in front), each
    // written as a cell, and the formation file (not written when empty).
    void WriteShooterFiles(const std::vector<std::string>& cellFiles, const std::string& formations);

    // The bobbler's cell data files for the parent "games": 40 x 40 cells; good
    // ones play "owww" (long), bad ones also "hit" (short).
    void WriteBobblerFiles();
    // The breaker's: 40 x 20 bricks that play "bounce", a 10 x 10 ball that plays
    // "bounce" (short) and "hit" (long), an 80 x 10 paddle.
    void WriteBreakerFiles();

    // Builds the play area under the parent and turns it on.
    template <typename Kind>
    std::shared_ptr<Kind> TurnOnArea(const std::string& descriptor)
    {
        auto area = std::dynamic_pointer_cast<Kind>(CreateGameObject(g_strGamePath + descriptor, 0, parent));
        if (area)
            area->TurnOn();
        return area;
    }
    // Sends the message to the play area as its siblings' scripts would.
    static void Send(GameObject& area, const std::string& message);
    // "short" or "long": the sound the cell played last; "" when none.
    static std::string LastSound(const GameObject& cell);
    // The messages that reached the parent, joined with spaces.
    std::string ParentMessages() const;

    std::shared_ptr<RecordingObject> parent = std::make_shared<RecordingObject>("games", "hall");
};

} // namespace bc::test
