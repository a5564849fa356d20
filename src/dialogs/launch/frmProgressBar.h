#pragma once

#include "dialogs/controls/DialogForm.h"

#include <optional>
#include <string>
#include <vector>

namespace bc {

class LaunchSequence;

// One line of "\Info\TimeToLoad.txt": the percentage shown after a step of
// the loading. number is empty when the line is not a number (reported).
struct LoadPercentage {
    std::string text;
    std::optional<int> number;
};

// Reads "\Info\TimeToLoad.txt", one percentage a line. A missing or empty file
// gives none; it and every line that is not a number are reported once.
std::vector<LoadPercentage> ReadTimeToLoad();

// The loading window: a bar and a percentage that follow the steps of the
// start-up, each step showing the next line of "\Info\TimeToLoad.txt". More
// steps than lines keep the last percentage; without a file it shows 0%.
// Headless, every step also writes `[progress] P%` to the windows' log.
class frmProgressBar final : public DialogForm {
public:
    static constexpr int kBarLeft = 30;
    static constexpr int kBarTop = 100;
    static constexpr int kBarHeight = 40;
    static constexpr int kFullBarWidth = 500;

    explicit frmProgressBar(LaunchSequence& launch);
    void Load();

    void TurnOnProgressBar();
    void RegisterTick();
    // The bar becomes 500 x p / 100 pixels wide and the label reads "p% loaded".
    void UpdateProgressbar(const std::string& percentage);
    void TurnOffProgressBar();

    int TickCount() const { return m_nTickCount; }
    int Percent() const { return m_nPercent; }

private:
    LaunchSequence& m_launch;
    std::vector<LoadPercentage> m_percentages;
    int m_nTickCount = 0;
    int m_nPercent = 0;
};

} // namespace bc
