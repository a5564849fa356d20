/*
 * Creates each start-up registry file under Info with no content and writes the maker file's three
 * entries, each ending in CRLF.
 */
#include "support/GameFolderFixture.h"

namespace bc::test {

EmptyGameFolder::EmptyGameFolder()
{
    for (const char* registry : { "globalsoundstates.txt", "globalscriptstates.txt", "globalpictures.txt",
             "globalgameobjects.txt", "globalHotspotobjects.txt", "screens.txt" })
        Write(std::string("Info/") + registry, "");
    Write("Info/maker.txt", "web=https://example.org\r\nsupport=help@example.org\r\npurchase=https://example.org/buy\r\n");
}

} // namespace bc::test
