#pragma once

#include <cstdint>
#include <string>

namespace bc {

// A named rectangle of a frame, in the frame's own coordinates.
struct Region {
    std::string Name;
    std::int16_t X1 = 0;
    std::int16_t Y1 = 0;
    std::int16_t X2 = 0;
    std::int16_t Y2 = 0;

    // Right and bottom edges excluded.
    bool AreWeInRegion(int x, int y) const { return X1 <= x && x < X2 && Y1 <= y && y < Y2; }
};

} // namespace bc
