#pragma once

#include "support/TempGameFolder.h"

namespace bc::test {

// A temporary copy of the bundled demo game folder (game/ of the sources),
// which becomes the game folder, so a test may play it and write into it.
class DemoGameFolder : public TempGameFolder {
public:
    DemoGameFolder();
};

} // namespace bc::test
