#include "shell/GameFileKinds.h"

namespace bc {

// Hands out a view of the table without copying it; the span and its string views stay valid for
// the whole run.
std::span<const GameFileKind> GameFileKinds()
{
    // Static storage is what makes the returned span valid after the function returns. A plain
    // local array would be destroyed on return and leave the span dangling. Being constexpr, the
    // table is fixed when the program is built, so nothing runs to fill it on the first call.
    static constexpr GameFileKind kKinds[] = {
        { "screen list", "\\Info\\screens.txt", "registries.md" },
        { "object registry", "\\Info\\globalgameobjects.txt", "registries.md" },
        { "hot spot registry", "\\Info\\globalHotspotobjects.txt", "registries.md" },
        { "picture registry", "\\Info\\globalpictures.txt", "registries.md" },
        { "sound registry", "\\Info\\globalsoundstates.txt", "registries.md" },
        { "script registry", "\\Info\\globalscriptstates.txt", "registries.md" },
        { "music", "\\Info\\doodle.wma", "registries.md" },
        { "descriptor", "named by the screen list, the object registries and children files", "objects.md" },
        { "data file", "line 7 of a descriptor", "objects.md" },
        { "children file", "line 8 of a descriptor", "objects.md" },
        { "state file", "line 1 of a data file", "states.md" },
        { "animation file", "line 2 of a data file", "pictures.md" },
        { "frame file", "line 2 of an animation file", "pictures.md" },
        { "region file", "line 2 of a frame record", "pictures.md" },
        { "picture", "line 1 of an animation file, the picture registry", "pictures.md" },
        { "sound file", "line 3 of a data file", "sounds.md" },
        { "sound", "line 2 of a sound file or of the sound registry", "sounds.md" },
        { "script file", "line 4 of a data file", "scripts.md" },
        { "script source", "line 2 of a script file or of the script registry", "scripts.md" },
        { "saved game", "\\userdata.txt", "saved-game.md" },
        { "help flags", "\\HelpSys.txt", "saved-game.md" },
        { "run flag", "\\GameRunning.txt", "settings.md" },
        { "game mode", "\\GameMode.txt", "settings.md" },
        { "difficulty", "\\DifficultyLevel.txt", "settings.md" },
        { "photo setting", "\\Personalize.txt", "settings.md" },
        { "graphics mode", "\\GraphicsMode.txt", "settings.md" },
        { "age question flag", "\\DialogMode.txt", "settings.md" },
        { "log", "\\general.txt", "settings.md" },
        { "script variants", "\\Info\\GlobalReferences\\scripts\\NAMEsafemode.txt and NAMEnormalmode.txt", "settings.md" },
        { "deletion mark", ".deleted.NAME in the player's folder", "players-folder.md" },
        { "puzzle file", "line 6 of a puzzle board's data file", "puzzle.md" },
        { "piece data file", "\\info\\globalreferences\\puzzlepieces\\piecedata.txt", "puzzle.md" },
        { "cell file", "line 6 of a play area's data file", "arcade.md" },
        { "cell list", "line 4 of a shooter's cell file", "arcade.md" },
        { "formation file", "\\info\\shooterdata.txt", "arcade.md" },
        { "cell data file", "\\info\\PARENT\\gooddata.txt, cell1data.txt ... of the bobbler and the breaker", "arcade.md" },
        { "pen list", "\\Info\\GlobalReferences\\Buttons\\Pens\\PenData.txt", "painting.md" },
        { "stamp list", "\\Info\\GlobalReferences\\Buttons\\Stamps\\StampData.txt", "painting.md" },
        { "pen picture", "line of a pen or stamp list", "painting.md" },
        { "painting", "\\Info\\GlobalReferences\\Canvas\\NAME.bmp", "painting.md" },
        { "blank canvas", "\\Info\\GlobalReferences\\Canvas\\GlobalCanvas.bmp", "painting.md" },
        { "maker file", "\\Info\\maker.txt", "launch.md" },
        { "role model", "\\Info\\rolemodel\\patientobj.txt", "launch.md" },
        { "button picture", "\\Info\\Dialogs\\Buttons\\NAME.bmp and NAMElit.bmp", "launch.md" },
        { "loading percentages", "\\Info\\TimeToLoad.txt", "launch.md" },
        { "doctor's suit", "\\Info\\GlobalReferences\\images\\person\\doctorsuit.bmp", "launch.md" },
        { "face picture", "\\Info\\GlobalReferences\\images\\person\\face.bmp", "launch.md" },
        { "photo cursor picture", "\\Info\\GlobalReferences\\images\\person\\doctor.bmp", "launch.md" },
    };
    // The array converts to a span whose size follows the row count, so a new row needs no change
    // here.
    return kKinds;
}

} // namespace bc
