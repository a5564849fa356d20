#pragma once

#include "support/TempGameFolder.h"

namespace bc::test {

// A temporary game folder with the files every start-up reads, all empty, and
// the maker's addresses: a game that starts without a message but shows nothing.
class EmptyGameFolder : public TempGameFolder {
public:
    EmptyGameFolder();
};

} // namespace bc::test
