#pragma once

#include "shell/KeyedCollection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bc {

class TextStream;

// What a screen keeps of an object when the player leaves it: its state,
// position and visibility, and the same for its children.
class GameObjectMemento {
public:
    // Reads one record whose "begin" line the caller has read. False when the
    // record is cut short or damaged (what was read is kept).
    bool LoadFromFile(TextStream& savedFile);
    void SaveToFile(TextStream& savedFile) const;

    std::string m_strObjectName;
    std::string m_strCurrentState;
    std::int16_t m_nCurrentX = 0;
    std::int16_t m_nCurrentY = 0;
    bool m_bIsVisible = true;
    KeyedCollection<std::shared_ptr<GameObjectMemento>> m_ptrMementoChildren;
};

} // namespace bc
