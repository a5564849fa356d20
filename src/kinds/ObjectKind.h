#pragma once

#include "scene/GameObject.h"

namespace bc {

// The base of every object kind: a game object that adds behaviour of its own
// to a few members. A kind's Release always passes finalRelease false, so a
// kind registered as a global object keeps its resources until the shut-down
// releases the globals (when no object counts as global any more).
class ObjectKind : public GameObject {
public:
    void Release(bool finalRelease) override
    {
        (void)finalRelease;
        GameObject::Release(false);
    }
};

} // namespace bc
