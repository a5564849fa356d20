#pragma once

#include "kinds/ObjectKind.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace bc {

// The nearest 16-bit number, halves to the even neighbour; values past the
// range stop at its ends (the games' sums of data-file numbers may go there).
inline std::int16_t RoundToInt16(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= INT16_MIN))
        return INT16_MIN;
    if (rounded > INT16_MAX)
        return INT16_MAX;
    return static_cast<std::int16_t>(rounded);
}

// A sum of 16-bit numbers held within the 16-bit range.
inline std::int16_t ClampToInt16(int value)
{
    return static_cast<std::int16_t>(value < INT16_MIN ? INT16_MIN : value > INT16_MAX ? INT16_MAX : value);
}

// The base of the play areas' cell kinds: the shooter's enemies, cannon and
// shots, the bobbler's cells, the breaker's ball, bricks and paddle.
//
// A cell is loaded with the game folder put in front of its data path and the
// preferences "unused"; "reset" (the whole message) puts it back into its
// state "default"; script statements run on it with both verify arguments 0.
// A cell keeps no children, and a play area's turn-off reaches its cells
// without turning them off.
class CellKind : public ObjectKind {
public:
    // dataFileName is a data path ("\Info\...") or empty for none.
    void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
        std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
        const std::string& children, const std::string& preferences, std::int32_t drawingSurface) override;
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override;
    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override;
    void TurnOff() override { }
    void AddChildObject(const GameObjectPtr& newObject) override { (void)newObject; }

    // One step of the cell's game: each kind moves in its own way.
    virtual void Update() = 0;

    // Runs one script statement on the cell, as the games do ("runsound hit").
    void RunStatement(const std::string& statement);
    // Moves the cell (its position relative to the play area).
    void MoveTo(std::int16_t x, std::int16_t y)
    {
        xpos(x);
        ypos(y);
    }
};

} // namespace bc
