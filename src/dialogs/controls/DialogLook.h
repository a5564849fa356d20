#pragma once

#include "platform/pictures/Surface.h"
#include "platform/windows/DialogText.h"
#include "shell/MakerInfo.h"

#include <string>

// The look the launch windows share: their colours, fonts and frame.
namespace bc {

class DialogForm;

inline constexpr platform::Pixel kDarkBlue = platform::MakePixel(0, 0, 128);
inline constexpr platform::Pixel kBlack = platform::MakePixel(0, 0, 0);
inline constexpr platform::Pixel kLightGreen = platform::MakePixel(128, 255, 128);
inline constexpr platform::Pixel kLightOrange = platform::MakePixel(255, 192, 128);
inline constexpr platform::Pixel kProgressBlue = platform::MakePixel(0, 0, 255);

// Liberation Sans stands in for Arial, at the same sizes.
platform::FontSpec ArialFont(double points, bool bold = false);

// Label2 of the windows that show the maker: the web address and, on a
// second line, the maker's description.
std::string MakerLines(const MakerInfo& maker);

// Label2 (the maker's web address and description) and Label3 (the support
// address), links across the window at the given tops, with the hand pointer.
void AddMakerLinks(DialogForm& form, int webTop, int supportTop, const MakerInfo& maker);

// "Easy" when the easy option is chosen, "Hard" for the hard one, else "Normal".
std::string ChosenDifficulty(const DialogForm& form, const std::string& easyOption, const std::string& hardOption);

// The raised frame: sixteen lines, four along each edge, inside the window.
void LoadBorders(DialogForm& form);

} // namespace bc
