#include "support/DemoGameFolder.h"

#include "platform/files/GameFolder.h"

#include <stdexcept>

namespace bc::test {

// Copies the sources' game folder recursively into the temporary root, throws with the
// filesystem's message on failure, and then refreshes the game folder listings.
DemoGameFolder::DemoGameFolder()
{
    std::error_code error;
    std::filesystem::copy(std::filesystem::path(BC_SOURCE_DIR) / "game", Root(),
        std::filesystem::copy_options::recursive, error);
    if (error)
        throw std::runtime_error("cannot copy the demo game: " + error.message());
    platform::RefreshGameFolderListings();
}

} // namespace bc::test
