#pragma once

#include "scene/Variable.h"
#include "shell/KeyedCollection.h"

#include <cstdint>
#include <string>

namespace bc {

// What a puzzle board knows about one piece beyond its game object.
struct PuzzlePieceMemento {
    std::int16_t m_nVelocityX = 0;
    std::int16_t m_nVelocityY = 0;
    std::int16_t m_nAccelerationX = 0;
    std::int16_t m_nAccelerationY = 0;
    std::int16_t m_nMass = 0;
    bool m_bMovable = false;
    std::int16_t m_nXPos = 0;
    std::int16_t m_nYPos = 0;
    std::int16_t m_nTemperature = 0;
    std::string m_strState;
    bool m_bVisible = false;
    std::string m_strName;
    std::int16_t m_nGridPosX = 0;
    std::int16_t m_nGridPosY = 0;
    std::string m_strType;
    KeyedCollection<variable> m_ptrLayers;
    std::string m_strSubType;
    std::int16_t m_nAngle = 0;
    std::string m_strTag;

    // Copies every field into the destination, with a new layer collection
    // holding copies of the layers in the same order (without keys).
    void CopyVal(PuzzlePieceMemento& destination) const
    {
        destination = *this;
        destination.m_ptrLayers.Clear();
        for (const auto& entry : m_ptrLayers)
            destination.m_ptrLayers.Add(entry.item);
    }
};

} // namespace bc
