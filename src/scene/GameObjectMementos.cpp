#include "scene/GameObject.h"

#include "scene/GameObjectMemento.h"
#include "shell/TextStream.h"

// FIXME: mementos are being written.
namespace bc {

bool GameObjectMemento::LoadFromFile(TextStream&) { return false; }
void GameObjectMemento::SaveToFile(TextStream&) const { }

std::string GameObject::GetObjHeader(TextStream& savedFile)
{
    savedFile.ReadLine();
    return savedFile.ReadLine();
}

void GameObject::CreateMemento(GameObjectMemento&) { }
void GameObject::LoadMemento(const GameObjectMemento&) { }

} // namespace bc
