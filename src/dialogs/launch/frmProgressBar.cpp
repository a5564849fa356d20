/*
 * Shows start-up progress. Load reads one percentage per line of TimeToLoad.txt and resets the
 * tick count. Each RegisterTick moves to the next line, and UpdateProgressbar sizes the bar and
 * rewrites the label from it, then presents the window at once. TurnOnProgressBar and
 * TurnOffProgressBar show and hide the window around the loading.
 */
#include "dialogs/launch/frmProgressBar.h"

#include "dialogs/controls/DialogLook.h"
#include "dialogs/controls/LabelControl.h"
#include "dialogs/controls/ShapeControl.h"
#include "dialogs/launch/LaunchSequence.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 300;
constexpr const char* kTimeToLoad = "\\Info\\TimeToLoad.txt";

// The percentage label also tells the dump the number it shows.
class PercentLabel final : public LabelControl {
public:
    using LabelControl::LabelControl;
    // The stored number is used only by DumpFields; the drawn text is set separately.
    void SetPercent(int percent) { m_nPercent = percent; }
    std::string DumpFields() const override { return LabelControl::DumpFields() + " percent=" + std::to_string(m_nPercent); }

private:
    int m_nPercent = 0;
};

} // namespace

std::vector<LoadPercentage> ReadTimeToLoad()
{
    std::vector<LoadPercentage> percentages;
    const std::string path = g_strGamePath + kTimeToLoad;
    if (!FileExists(path)) {
        // An empty result keeps RegisterTick's count at 0, so the window shows 0.
        ReportDataProblem(path, 0, "not found; the loading window shows 0%");
        return percentages;
    }
    auto file = OpenGameFile(path, FileMode::Read, false);
    while (file && !file->AtEnd()) {
        // The trimmed text is kept even when it is not a number, so that step still counts and
        // UpdateProgressbar simply leaves the bar alone.
        LoadPercentage percentage { Trim(file->ReadLine()), std::nullopt };
        percentage.number = ParseInt32(percentage.text);
        if (!percentage.number)
            ReportDataProblem(path, file->LineNumber(), "percentage expected; the bar stays where it is at this step");
        percentages.push_back(std::move(percentage));
    }
    if (percentages.empty())
        ReportDataProblem(path, 0, "holds no percentage; the loading window shows 0%");
    return percentages;
}

frmProgressBar::frmProgressBar(LaunchSequence& launch) : DialogForm("frmProgressBar", launch.Windows()), m_launch(launch)
{
    SetSize(kWidth, kHeight);
    SetBackColour(kLightGreen);
    SetCaption("Brindlecraft");
    Add(std::make_unique<LabelControl>("Label1", platform::RectOfSize(16, 24, kWidth - 32, 60), "Loading Game...",
        ArialFont(36), kBlack, platform::TextAlign::Centre));
    auto bar = std::make_unique<ShapeControl>("shpProgressBar", ShapeControl::Shape::RoundedRectangle,
        platform::RectOfSize(kBarLeft, kBarTop, 0, kBarHeight));
    bar->SetFill(kProgressBlue);
    bar->SetEdge(kDarkBlue);
    Add(std::move(bar));
    Add(std::make_unique<PercentLabel>("lblPercentLoaded", platform::RectOfSize(16, 152, kWidth - 32, 60), "0% Loaded",
        ArialFont(36), kBlack, platform::TextAlign::Centre));
    Add(std::make_unique<LabelControl>("Label2", platform::RectOfSize(16, 236, kWidth - 32, 34), "", ArialFont(9, true),
        kDarkBlue, platform::TextAlign::Centre));
}

void frmProgressBar::Load()
{
    Label("Label2")->SetText(MakerLines(m_launch.Maker()));
    LoadBorders(*this);
    m_percentages = ReadTimeToLoad();
    m_nTickCount = 0;
    CentreOnDesktop();
}

void frmProgressBar::TurnOnProgressBar()
{
    SetEnabled(true);
    Show();
    Windows().PresentNow(*this);
}

void frmProgressBar::RegisterTick()
{
    // The count is capped at the number of lines, so extra ticks repeat the last line. With three
    // lines, ticks four and five still show line three; with no lines, the count stays 0 and "0"
    // is shown.
    m_nTickCount = std::min<int>(m_nTickCount + 1, static_cast<int>(m_percentages.size()));
    if (m_nTickCount > 0) {
        UpdateProgressbar(m_percentages[static_cast<std::size_t>(m_nTickCount - 1)].text);
    } else {
        UpdateProgressbar("0");
    }
}

void frmProgressBar::UpdateProgressbar(const std::string& percentage)
{
    // A line that is no number leaves the bar and the label as they are.
    if (const std::optional<std::int32_t> number = ParseInt32(percentage)) {
        m_nPercent = *number;
        // The width is 500 × p / 100, rounded half away from zero and clamped to 0..500. For
        // example, 37 gives 185, 150 gives 500 and -5 gives 0.
        const int width = std::clamp(static_cast<int>(std::lround(kFullBarWidth * static_cast<double>(*number) / 100.0)), 0,
            kFullBarWidth);
        Control("shpProgressBar")->SetBounds(platform::RectOfSize(kBarLeft, kBarTop, width, kBarHeight));
        // The static cast depends on lblPercentLoaded being the PercentLabel added in the
        // constructor.
        auto* label = static_cast<PercentLabel*>(Control("lblPercentLoaded"));
        label->SetPercent(*number);
        label->SetText(Trim(percentage) + "% loaded");
    }
    // m_nPercent keeps the last valid number, so a line that is not a number logs the previous
    // percentage again.
    if (Visible() && Windows().Headless())
        Windows().Log() << "[progress] " << m_nPercent << "%" << std::endl;
    // The window is presented on every call, including when the text was not a number.
    Windows().PresentNow(*this);
}

void frmProgressBar::TurnOffProgressBar()
{
    SetEnabled(false);
    Hide();
}

} // namespace bc
