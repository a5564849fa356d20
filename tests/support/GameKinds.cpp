#include "logic/KindTable.h"

namespace bc {
namespace {

// Every test makes objects of the game's kinds, as the game does from its start.
[[maybe_unused]] const bool kGameKinds = (UseGameKinds(), true);

} // namespace
} // namespace bc
