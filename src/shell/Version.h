#pragma once

namespace bc {

// The caption of the main window and the name the program gives itself.
inline constexpr const char* kGameCaption = "Brindlecraft 1.0";
// The application's title, as message boxes show it.
inline constexpr const char* kApplicationTitle = "Brindlecraft";

} // namespace bc
