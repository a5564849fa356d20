#pragma once

namespace bc {

enum class ScreenMode { FullScreen, Window };

// What the launch does before the game starts, as if play had been pressed:
// reads the settings files, notes a last run that did not end in order,
// saves the options and takes the difficulty of this run (Easy in safe mode).
void PrepareLaunch(ScreenMode mode);

} // namespace bc
