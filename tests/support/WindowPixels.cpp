/*
 * Reads one pixel straight from a window's own SDL surface and converts it to red, green and blue
 * using that surface's pixel format.
 */
#include "support/WindowPixels.h"

#include <SDL.h>

namespace bc::test {

std::vector<int> WindowSurfaceRgb(std::uint32_t windowId, int x, int y)
{
    SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(windowId));
    // Only 4-byte formats are read; any other format or an outside coordinate gives an empty
    // vector.
    if (!shown || shown->format->BytesPerPixel != 4 || x < 0 || y < 0 || x >= shown->w || y >= shown->h)
        return {};
    // The byte offset is y * pitch + x * 4.
    Uint32 value = *reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(shown->pixels)
        + static_cast<std::size_t>(y) * shown->pitch + static_cast<std::size_t>(x) * 4);
    Uint8 red = 0, green = 0, blue = 0;
    SDL_GetRGB(value, shown->format, &red, &green, &blue);
    return { red, green, blue };
}

} // namespace bc::test
