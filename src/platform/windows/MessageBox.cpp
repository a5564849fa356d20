#include "platform/windows/MessageBox.h"

#include <cstdio>

namespace bc::platform {
namespace {

// The list keeps the first boxes only, so that a game that runs for days does
// not grow it without bound; every box is still shown.
constexpr std::size_t kMaxKept = 100000;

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
    if (Shown().size() < kMaxKept)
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
