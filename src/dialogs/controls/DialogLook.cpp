/*
 * Builds the parts the launch windows share on a DialogForm: bold or plain font specs, the maker's
 * two link labels, the difficulty read from a pair of options, and the raised frame, which is
 * added as background lines through the form's public members.
 */
#include "dialogs/controls/DialogLook.h"

#include "dialogs/controls/DialogForm.h"
#include "dialogs/controls/LabelControl.h"
#include "dialogs/controls/OptionControl.h"

namespace bc {

platform::FontSpec ArialFont(double points, bool bold)
{
    platform::FontSpec font;
    font.points = points;
    font.bold = bold;
    return font;
}

std::string MakerLines(const MakerInfo& maker)
{
    // Two lines of text, web address then description, which is why Label2 gets 34 pixels of
    // height below and Label3, with one line, gets 18.
    return maker.web + "\n" + maker.description;
}

void AddMakerLinks(DialogForm& form, int webTop, int supportTop, const MakerInfo& maker)
{
    // A 16-pixel margin on each side: on a 400-wide window both labels start at x 16 and are 368
    // pixels wide.
    const int width = form.Width() - 32;
    auto web = std::make_unique<LabelControl>("Label2", platform::RectOfSize(16, webTop, width, 34), MakerLines(maker),
        ArialFont(9, true), kDarkBlue, platform::TextAlign::Centre);
    web->SetHandPointer(true);
    form.Add(std::move(web));
    auto support = std::make_unique<LabelControl>("Label3", platform::RectOfSize(16, supportTop, width, 18), maker.support,
        ArialFont(9, true), kDarkBlue, platform::TextAlign::Centre);
    support->SetHandPointer(true);
    form.Add(std::move(support));
    // The form applies the link behaviour to Label2 and Label3 by name, so these labels must keep
    // those names.
    form.EnableLinkLabels();
}

std::string ChosenDifficulty(const DialogForm& form, const std::string& easyOption, const std::string& hardOption)
{
    const OptionControl* easy = form.Option(easyOption);
    const OptionControl* hard = form.Option(hardOption);
    // Easy is tested first, so if both options were set the answer is Easy; an option missing from
    // the form counts as not chosen.
    if (easy && easy->Value())
        return "Easy";
    if (hard && hard->Value())
        return "Hard";
    return "Normal";
}

void LoadBorders(DialogForm& form)
{
    const int w = form.Width();
    const int h = form.Height();
    // A line runs from its first point up to, not including, its last.
    auto line = [&form](int x1, int y1, int x2, int y2, platform::Pixel colour) {
        if (x1 == x2 && y1 == y2)
            return;
        // Each end is moved one pixel back toward the start on every axis that changes: (0, 0) to
        // (400, 0) is added as (0, 0) to (399, 0), and a vertical line keeps its x.
        const int endX = x2 == x1 ? x2 : (x2 > x1 ? x2 - 1 : x2 + 1);
        const int endY = y2 == y1 ? y2 : (y2 > y1 ? y2 - 1 : y2 + 1);
        form.AddBackgroundLine(x1, y1, endX, endY, colour);
    };
    // Four rings from the outermost (i = 0) inward: the outer three use grey 192 for the lit top
    // and left edges and 64 for the shaded bottom and right, the innermost ring 224 and 128.
    for (int i = 0; i <= 3; ++i) {
        const platform::Pixel lit = i < 3 ? platform::MakePixel(192, 192, 192) : platform::MakePixel(224, 224, 224);
        const platform::Pixel shade = i < 3 ? platform::MakePixel(64, 64, 64) : platform::MakePixel(128, 128, 128);
        line(0, i, w - i, i, lit);
        line(i, i, i, h - i - 1, lit);
        line(i, h - i - 1, w, h - i - 1, shade);
        line(w - i - 1, i, w - i - 1, h - i - 1, shade);
    }
}

} // namespace bc
