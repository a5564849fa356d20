#pragma once

namespace bc {

// The caption of the main window and the name the program gives itself.
inline constexpr const char* kGameCaption = "Brindlecraft 1.0";

} // namespace bc
