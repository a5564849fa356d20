#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace bc {

namespace platform {
class Surface;
}

// A pen, stamp, eraser or undo snapshot: a picture that the canvas paints
// with. Pens and stamps carry shape, not colour: every pixel of the bitmap as
// loaded that is not the key grey is recoloured to the painting colour
// whenever it changes. The surfaces stay 32-bit whatever the display's
// colour depth.
struct PenTexture {
    // The name as its data file writes it ("eraser" for the eraser); empty for undo snapshots.
    std::string m_strName;
    // What is painted: keyed on the transparent grey; null when the bitmap could not be read.
    std::shared_ptr<platform::Surface> m_ptrPenTextureDD;
    // The bitmap as loaded, never painted on: the shape that every colour
    // change starts from, so that a pen recoloured to the key grey (which then
    // paints nothing) gets its shape back with the next colour. Null for undo snapshots.
    std::shared_ptr<const platform::Surface> m_hBitmap;
    std::int16_t m_nWidth = 0;
    std::int16_t m_nHeight = 0;
    // Painted once per click, never by dragging.
    bool m_bIsStamp = false;
    // Painted opaquely and never recoloured.
    bool m_bIsEraser = false;
};

} // namespace bc
