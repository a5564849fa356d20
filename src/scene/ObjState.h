#pragma once

#include <string>

namespace bc {

// One named state of an object: the sound, animation and script it binds.
// Sound and animation may be "nothing" or "unchanged"; the animation may also be "terminate".
struct ObjState {
    std::string Name;
    std::string SoundState;
    std::string AnimationState;
    std::string ScriptState;
    // Where the record's name line is, for reports; the three names follow it line by line.
    std::string File {};
    int Line = 0;
};

} // namespace bc
