#pragma once

#include "scene/GameObject.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Pieces of the reader driver that its source files share: where the sandbox
// keeps its files, the texts of its data files and what every run does with a
// tree it built.
namespace bc::fuzz::sandbox {

// Every input and every support file lives in this folder of the game.
inline constexpr std::string_view kFolder = "Info/Fuzz/";
inline constexpr std::string_view kGameFolder = "\\Info\\Fuzz\\";
inline constexpr std::string_view kInput = "input.txt";

std::string JoinLines(std::initializer_list<std::string_view> lines);

// An object descriptor: type, name, depth, spare, width, height, data file,
// children file, preferences.
std::string Descriptor(std::string_view type, std::string_view name, std::string_view dataFile,
    std::string_view childrenFile, std::string_view preferences = "");

// The trimmed, non-empty lines of the input, which the runs try as names of
// states, animations, sounds, frames and scripts.
std::vector<std::string> InputNames(std::string_view input);

// An input whose first line may name the file it is: the index of that name
// and the rest of the input. Without a known name the first byte picks a file
// and the whole input is its content.
struct NamedInput {
    std::size_t index = 0;
    std::string_view content;
};
NamedInput SplitNamedInput(std::string_view input, std::span<const char* const> names);

// Builds the sandbox object of that descriptor file (a name in kFolder).
GameObjectPtr Build(std::string_view descriptor, const std::shared_ptr<MessageReceiver>& parent);

// Pointer events all over the tree, and the hit tests of one object.
void SweepPointer(GameObject& root, GameObject& target);

void ReleaseTree(const GameObjectPtr& root);

} // namespace bc::fuzz::sandbox
