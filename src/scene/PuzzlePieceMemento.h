#pragma once

#include "scene/Variable.h"
#include "shell/KeyedCollection.h"
#include "shell/Strings.h"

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

    // Appends a layer of that name (without a key) unless the top layer has
    // the name already; the same layer may come again once another lies on it.
    bool AddLayer(const std::string& name)
    {
        if (!m_ptrLayers.Empty() && EqualsNoCase(m_ptrLayers.Item(m_ptrLayers.Count()).m_strName, name))
            return false;
        m_ptrLayers.Add(variable { name, name, {} });
        return true;
    }

    // Removes the first layer of that name; false when there is none.
    bool RemoveLayer(const std::string& name)
    {
        for (std::size_t i = 1; i <= m_ptrLayers.Count(); ++i) {
            if (EqualsNoCase(m_ptrLayers.Item(i).m_strName, name)) {
                m_ptrLayers.RemoveAt(i);
                return true;
            }
        }
        return false;
    }
};

} // namespace bc
