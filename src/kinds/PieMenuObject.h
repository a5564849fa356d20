#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A menu that places its children on a circle whenever it is moved up or down.
class PieMenuObject : public ObjectKind {
public:
    using GameObject::ypos;
    // Sets ypos, then places the children on the circle.
    void ypos(std::int16_t y) override;

    // The k-th of n children goes to 75 x (cos a, sin a), a = k / n x 2 x 3.14,
    // each rounded with halves to even; these are the children's own positions.
    void PlaceChildrenOnCircle();
};

} // namespace bc
