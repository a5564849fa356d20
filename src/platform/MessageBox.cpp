/*
 * Keeps a record of every message box shown, then hands it to the presenter when one is set, else
 * prints it to stderr unless quieted. Records pile up until ClearShownMessageBoxes.
 */
#include "platform/MessageBox.h"

#include <cstdio>

namespace bc::platform {
namespace {

std::function<void(const MessageBoxRecord&)>& Presenter()
{
    static std::function<void(const MessageBoxRecord&)> presenter;
    return presenter;
}

std::vector<MessageBoxRecord>& Shown()
{
    static std::vector<MessageBoxRecord> shown;
    return shown;
}

bool g_bQuiet = false;

} // namespace

void ShowMessageBox(std::string_view text, std::string_view title)
{
    MessageBoxRecord record { std::string(title), std::string(text) };
    // The record is kept even when it is quieted or handed to a presenter.
    Shown().push_back(record);
    if (Presenter())
        Presenter()(record);
    else if (!g_bQuiet)
        std::fprintf(stderr, "msgbox: %s: %s\n", record.title.c_str(), record.text.c_str());
}

void SetMessageBoxPresenter(std::function<void(const MessageBoxRecord&)> presenter)
{
    Presenter() = std::move(presenter);
}

void SetMessageBoxQuiet(bool quiet)
{
    g_bQuiet = quiet;
}

const std::vector<MessageBoxRecord>& ShownMessageBoxes()
{
    return Shown();
}

void ClearShownMessageBoxes()
{
    Shown().clear();
}

} // namespace bc::platform
