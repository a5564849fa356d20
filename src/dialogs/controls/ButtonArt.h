#pragma once

#include "platform/pictures/Surface.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class DialogForm;

// The pictures of the launch windows' buttons are game art. Each button is a
// pair of 24-bit bitmaps in the game folder, grey (200, 200, 200) being
// transparent:
//   \Info\Dialogs\Buttons\NAME.bmp     the button
//   \Info\Dialogs\Buttons\NAMElit.bmp  the same button highlighted
// A missing picture is reported once and drawn as a plain button with the
// button's word.
struct ButtonArt {
    const char* name;
    const char* word;
};

inline constexpr ButtonArt kPlayButton { "play", "Play" };
inline constexpr ButtonArt kPhotoButton { "photo", "Photo" };
inline constexpr ButtonArt kOptionsButton { "options", "Options" };
inline constexpr ButtonArt kPurchaseButton { "purchase", "Buy" };
inline constexpr ButtonArt kOkButton { "ok", "OK" };
inline constexpr ButtonArt kMinimiseButton { "minimise", "_" };
inline constexpr ButtonArt kBeepButton { "beep", "?" };
inline constexpr ButtonArt kCloseButton { "close", "X" };
// The photo wizard's.
inline constexpr ButtonArt kBackButton { "back", "Back" };
inline constexpr ButtonArt kNextButton { "next", "Next" };
inline constexpr ButtonArt kChooseButton { "choose", "Choose a Photo" };
inline constexpr ButtonArt kUndoButton { "undo", "Undo" };
inline constexpr ButtonArt kStartOverButton { "startover", "Start Over" };
inline constexpr ButtonArt kUpButton { "up", "Up" };
inline constexpr ButtonArt kDownButton { "down", "Down" };
inline constexpr ButtonArt kLeftButton { "left", "Left" };
inline constexpr ButtonArt kRightButton { "right", "Right" };
inline constexpr ButtonArt kFinishButton { "finish", "Finish" };

// Every button of every launch window (the data check looks for all of them).
const std::vector<ButtonArt>& AllButtonArt();

// The picture's path from the game folder on ("\Info\Dialogs\Buttons\play.bmp").
std::string ButtonPicturePath(std::string_view name, bool highlighted);

// The picture with its grey keyed; null when it cannot be read (reported
// once per game folder and path). Pictures are shared between windows.
std::shared_ptr<const platform::Surface> LoadButtonPicture(std::string_view name, bool highlighted);

// Reads every button picture of AllButtonArt afresh and reports each that is
// missing or cannot be read (the data check).
void CheckButtonArt();

// Adds Picture1(oddIndex) and Picture1(oddIndex + 1), the button and its
// highlighted twin, at (left, top). Without pictures they are plain buttons
// of the given size.
void AddButtonPair(DialogForm& form, int oddIndex, const ButtonArt& art, int left, int top, int width, int height);
// The three caption buttons, minimise, beep and close, as the pairs from
// firstIndex on; DialogForm::PlaceCaptionButtons puts them in their corner.
void AddCaptionButtonPairs(DialogForm& form, int firstIndex);

} // namespace bc
