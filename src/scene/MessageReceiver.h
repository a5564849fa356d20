#pragma once

#include <string>

namespace bc {

class GameObject;

// Anything that takes object messages: every game object, and the game logic
// layer at the top of every tree. A message is one text of "_"-separated pieces.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;

    // sender: the object that passed the message on, or null. verifyMode and
    // isValid are false from every sender and passed on unchanged when forwarded.
    virtual void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) = 0;

    // The receiver as a game object; null for the game logic layer.
    virtual GameObject* AsGameObject() { return nullptr; }
};

} // namespace bc
