#pragma once

#include "platform/pictures/Surface.h"

#include <memory>
#include <string>

namespace bc {

// The photo chosen in the wizard, or why it could not be read.
struct WizardPhoto {
    std::shared_ptr<const platform::Surface> photo; // null when it could not be read
    std::string error;
};

// Reads the photo at an ordinary path. The last photo read is kept, so that
// the preview and the outline view share one copy of a large picture; it is
// read again when the file changed.
WizardPhoto ReadWizardPhoto(const std::string& path);

// The message for a photo that could not be read.
std::string UnreadablePhotoMessage(const std::string& path, const std::string& error);

} // namespace bc
