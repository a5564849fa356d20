/*
 * Finds, loads and caches the launch windows' button pictures and adds them to forms as pairs.
 * Paths are built from the game folder and the button name. ReadButtonPicture keys the grey or
 * reports a missing or unreadable file. LoadButtonPicture remembers each result, null included,
 * under the lowercased path, and AddButtonPair builds the plain and highlighted twins from it.
 * CheckButtonArt reads every picture directly and does not use the cache.
 */
#include "dialogs/controls/ButtonArt.h"

#include "dialogs/controls/DialogForm.h"
#include "dialogs/controls/PictureControl.h"
#include "platform/pictures/BitmapFile.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Strings.h"

#include <map>

namespace bc {

const std::vector<ButtonArt>& AllButtonArt()
{
    // Built once on first call and holds all eighteen buttons.
    static const std::vector<ButtonArt> art { kPlayButton, kPhotoButton, kOptionsButton, kPurchaseButton, kOkButton,
        kMinimiseButton, kBeepButton, kCloseButton, kBackButton, kNextButton, kChooseButton, kUndoButton, kStartOverButton,
        kUpButton, kDownButton, kLeftButton, kRightButton, kFinishButton };
    return art;
}

std::string ButtonPicturePath(std::string_view name, bool highlighted)
{
    return "\\Info\\Dialogs\\Buttons\\" + std::string(name) + (highlighted ? "lit" : "") + ".bmp";
}

namespace {

// The picture with its grey keyed, or null and a report.
std::shared_ptr<platform::Surface> ReadButtonPicture(const std::string& path)
{
    platform::BitmapResult loaded = platform::LoadBitmapFile(path);
    if (loaded.Ok()) {
        auto picture = std::make_shared<platform::Surface>(std::move(loaded.surface));
        picture->SetColorKey(kTransparentGrey);
        return picture;
    }
    // Whether the file exists tells a bad picture from a missing one, so the report says which it
    // is.
    if (FileExists(path))
        ReportFileProblem(path, "cannot be read as a picture: " + loaded.error + "; a plain button is shown");
    else
        ReportFileProblem(path, "not found; a plain button is shown");
    return nullptr;
}

} // namespace

void CheckButtonArt()
{
    for (const ButtonArt& art : AllButtonArt())
        for (bool lit : { false, true })
            ReadButtonPicture(g_strGamePath + ButtonPicturePath(art.name, lit));
}

std::shared_ptr<const platform::Surface> LoadButtonPicture(std::string_view name, bool highlighted)
{
    // Kept for the whole run; the key includes the game folder, so that a
    // process that plays several folders (the tests) reads each one's own.
    static std::map<std::string, std::shared_ptr<const platform::Surface>> cache;
    const std::string path = g_strGamePath + ButtonPicturePath(name, highlighted);
    const std::string key = ToLower(path);
    // A failed read is cached as null, so each path is read and reported at most once per run.
    if (auto found = cache.find(key); found != cache.end())
        return found->second;
    std::shared_ptr<const platform::Surface> picture = ReadButtonPicture(path);
    cache.emplace(key, picture);
    return picture;
}

namespace {

constexpr int kCaptionButtonWidth = 28;
constexpr int kCaptionButtonHeight = 24;

} // namespace

void AddCaptionButtonPairs(DialogForm& form, int firstIndex)
{
    // Each pair takes two indexes, so the three pairs use firstIndex to firstIndex + 5. All of
    // them start at (0, 0) and are 28 by 24.
    AddButtonPair(form, firstIndex, kMinimiseButton, 0, 0, kCaptionButtonWidth, kCaptionButtonHeight);
    AddButtonPair(form, firstIndex + 2, kBeepButton, 0, 0, kCaptionButtonWidth, kCaptionButtonHeight);
    AddButtonPair(form, firstIndex + 4, kCloseButton, 0, 0, kCaptionButtonWidth, kCaptionButtonHeight);
}

void AddButtonPair(DialogForm& form, int oddIndex, const ButtonArt& art, int left, int top, int width, int height)
{
    for (int twin = 0; twin < 2; ++twin) {
        const bool lit = twin == 1;
        auto picture = std::make_unique<PictureControl>("Picture1", oddIndex + twin,
            platform::RectOfSize(left + twin, top + twin, width, height));
        picture->SetFallback(art.word, lit);
        // The picture may be null; the control then has only the fallback word set just before.
        picture->SetPicture(LoadButtonPicture(art.name, lit));
        form.Add(std::move(picture));
    }
}

} // namespace bc
