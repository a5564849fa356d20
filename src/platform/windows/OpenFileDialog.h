#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bc::platform {

// One entry of the chooser's type list: its name and its patterns
// ("*.jpg;*.jpeg"), matched without regard to letter case.
struct OpenFileFilter {
    std::string name;
    std::string patterns;
};

struct OpenFileRequest {
    std::string title;
    std::vector<OpenFileFilter> filters; // the first is chosen at first
};

// The desktop's own open-file dialog (GTK's native chooser, which goes
// through the desktop portal where one runs); only existing files can be
// chosen. Blocks until the user answers. The path chosen, or nothing on
// cancel or when no dialog can be shown (reported on standard error).
// Headless, the answer is the next one queued by QueueOpenFileAnswer; with
// none queued the dialog is cancelled.
std::optional<std::string> ChooseFileToOpen(const OpenFileRequest& request);

// Headless: no dialog is shown; the queued answers reply in turn.
void SetOpenFileHeadless(bool headless);
// The answer to the next open-file dialog: a path, or nothing for cancel.
void QueueOpenFileAnswer(std::optional<std::string> path);
void ClearOpenFileAnswers();

} // namespace bc::platform
