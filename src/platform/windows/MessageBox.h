#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bc::platform {

struct MessageBoxRecord {
    std::string title;
    std::string text;
};

// Shows a message box with an OK button. In the windowed game it is a real
// dialog (installed by the window code through SetMessageBoxPresenter); headless
// the title and text go to standard error as `msgbox: TITLE: TEXT` and nothing blocks.
// Every box shown is also kept in a list that tests read (the first 100000).
void ShowMessageBox(std::string_view text, std::string_view title);

// Replaces how boxes are presented; an empty function restores the headless form.
void SetMessageBoxPresenter(std::function<void(const MessageBoxRecord&)> presenter);

// Quiet: headless boxes are still listed, but nothing goes to standard error.
void SetMessageBoxQuiet(bool quiet);

const std::vector<MessageBoxRecord>& ShownMessageBoxes();
void ClearShownMessageBoxes();

} // namespace bc::platform
