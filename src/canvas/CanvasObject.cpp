#include "canvas/CanvasObject.h"

#include "canvas/CanvasGlobals.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/MessageBox.h"
#include "scene/FramePlan.h"
#include "scene/GlobalRegistries.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Strings.h"
#include "shell/Version.h"

#include <algorithm>
#include <sstream>

// Loading, turning on and off, saving and drawing the painting. The messages,
// the pointer and the painting itself are in CanvasPainting.cpp.
namespace bc {
namespace {

constexpr std::int16_t kLeft = 200;
constexpr std::int16_t kTop = 5;
// The border frames the painting from two pixels to its left.
constexpr std::int16_t kBorderInset = 2;

// Canvases alive now, so that the game's reset reaches every one of them.
std::vector<CanvasObject*>& LiveCanvases()
{
    static std::vector<CanvasObject*> canvases;
    return canvases;
}

std::shared_ptr<platform::Surface> KeyGreySurface(int width, int height)
{
    auto surface = std::make_shared<platform::Surface>(width, height);
    surface->BltColorFill(surface->Bounds(), kTransparentGrey);
    surface->SetColorKey(kTransparentGrey);
    return surface;
}

// What a canvas shows when its own file gives nothing: the blank canvas
// picture, or the key grey when even that cannot be read.
std::shared_ptr<platform::Surface> BlankPainting()
{
    platform::BitmapResult blank = platform::LoadBitmapFile(g_strGamePath + std::string(kBlankCanvasFile));
    if (!blank.Ok())
        return KeyGreySurface(kCanvasSide, kCanvasSide);
    auto surface = std::make_shared<platform::Surface>(std::move(blank.surface));
    surface->SetColorKey(kTransparentGrey);
    return surface;
}

} // namespace

CanvasObject::CanvasObject()
{
    LiveCanvases().push_back(this);
}

CanvasObject::~CanvasObject()
{
    std::erase(LiveCanvases(), this);
}

std::string CanvasObject::PaintingPath() const
{
    // The name picks a file of the canvas folder and nothing else.
    if (m_strName.empty() || m_strName.find_first_of("\\/:") != std::string::npos || m_strName.find("..") != std::string::npos)
        return {};
    return std::string(kCanvasFolder) + m_strName + ".bmp";
}

void CanvasObject::LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
    std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
    const std::string& children, const std::string& preferences, std::int32_t drawingSurface)
{
    ObjectKind::LoadObject(objType, objName, dataFileName, depth, parent, width, height, children, preferences,
        drawingSurface);
    LoadPainting();
    m_ptrCurrentPen = g_aPenTable.empty() ? nullptr : g_aPenTable.front();
    m_cItems.clear();
}

void CanvasObject::LoadPainting()
{
    const std::string path = PaintingPath();
    if (!path.empty()) {
        platform::BitmapResult loaded = platform::LoadBitmapFile(g_strGamePath + path);
        if (loaded.Ok()) {
            m_ptrCanvasTextureDD = std::make_shared<platform::Surface>(std::move(loaded.surface));
            m_ptrCanvasTextureDD->SetColorKey(kTransparentGrey);
            m_bSaveToFile = true;
            return;
        }
        ReportPictureProblem(g_strGamePath + path, loaded.error);
    } else {
        ReportDataProblem("canvas " + m_strName, 0, "the name cannot name a file of the canvas folder; nothing is saved");
    }
    platform::ShowMessageBox("Could not load LoadDDSurface", kApplicationTitle);
    // The game goes on with the blank picture. A file that does not exist yet
    // is made by the first save, so that the child's painting is kept; one
    // that exists but cannot be read is never replaced by the blank.
    m_bSaveToFile = !path.empty() && !FileExists(g_strGamePath + path);
    m_ptrCanvasTextureDD = BlankPainting();
}

void CanvasObject::PlaceBorder(std::int16_t x, std::int16_t y)
{
    if (!m_ptrBorder)
        return;
    m_ptrBorder->xpos(x);
    m_ptrBorder->ypos(y);
}

void CanvasObject::TurnOn()
{
    m_nCanvasWidth = kCanvasSide;
    m_nCanvasHeight = kCanvasSide;
    m_nCanvasLeft = kLeft;
    m_nCanvasTop = kTop;
    m_ptrBorder = GetGlobalObject("border");
    if (m_ptrBorder) {
        m_ptrBorder->TurnOn();
        m_ptrBorder->Visible(false);
        PlaceBorder(static_cast<std::int16_t>(m_nCanvasLeft - kBorderInset), m_nCanvasTop);
    }
    ObjectKind::TurnOn();
    for (const std::shared_ptr<PenTexture>& snapshot : g_aUndoBuffers)
        if (snapshot && snapshot->m_ptrPenTextureDD)
            snapshot->m_ptrPenTextureDD->BltColorFill(platform::Rect { 0, 0, kCanvasSide, kCanvasSide }, kTransparentGrey);
    bool isValid = false;
    CanvasObject::HandleMessage("initcolor_255_0_0_0", nullptr, false, isValid);
    Send("mtp toobj_scrollmenucolors_toobj_colordisplay_fillcolor_" + Triple() + "_" + std::to_string(m_nAlpha));
    m_nBrushWidth = 32;
    m_nBrushHeight = 32;
    m_nUndoLevels = 0;
    m_nUndoSlot = 0;
    m_bEditMode = false;
}

void CanvasObject::TurnOff()
{
    ObjectKind::TurnOff();
    SavePainting();
}

void CanvasObject::SavePainting()
{
    // The global canvas's file is the blank picture that the game's reset
    // copies over every painting: it is never painted over.
    if (!m_bSaveToFile || !m_ptrCanvasTextureDD || EqualsNoCase(m_strName, "GlobalCanvas"))
        return;
    // Always the whole square, whatever part of it is shown.
    platform::Surface square(kCanvasSide, kCanvasSide);
    square.BltColorFill(square.Bounds(), kTransparentGrey);
    if (square.BltFast(0, 0, *m_ptrCanvasTextureDD, square.Bounds(), platform::ColourKey::Ignore)
        != platform::SurfaceResult::Ok) {
        // A lost surface holds nothing worth keeping: the file keeps the last painting.
        ReportDataProblem(g_strGamePath + PaintingPath(), 0, "the painting was lost before it could be saved; file kept");
        return;
    }
    if (!platform::SaveBitmapFile(g_strGamePath + PaintingPath(), square))
        ReportDataProblem(g_strGamePath + PaintingPath(), 0, "the painting cannot be saved");
}

void CanvasObject::ReloadAllPaintings()
{
    for (CanvasObject* canvas : LiveCanvases()) {
        if (EqualsNoCase(canvas->m_strName, "GlobalCanvas") || canvas->PaintingPath().empty())
            continue;
        const std::string path = g_strGamePath + canvas->PaintingPath();
        platform::BitmapResult loaded = platform::LoadBitmapFile(path);
        if (loaded.Ok()) {
            canvas->m_ptrCanvasTextureDD = std::make_shared<platform::Surface>(std::move(loaded.surface));
            canvas->m_ptrCanvasTextureDD->SetColorKey(kTransparentGrey);
            canvas->m_bSaveToFile = true;
        } else if (canvas->m_bSaveToFile && !FileExists(path)) {
            // A painting not saved yet has no file to blank: it is blanked here.
            canvas->m_ptrCanvasTextureDD = BlankPainting();
        } else {
            continue;
        }
        // The snapshots hold the painting that was blanked.
        canvas->m_nUndoLevels = 0;
        canvas->m_nUndoSlot = 0;
    }
}

platform::Rect CanvasObject::Area() const
{
    return platform::Rect { m_nCanvasLeft, m_nCanvasTop, m_nCanvasLeft + m_nCanvasWidth, m_nCanvasTop + m_nCanvasHeight };
}

void CanvasObject::Draw(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY, bool acceleratedPath)
{
    // The offsets are not applied: the painting stands where its fields say.
    if (m_ptrCanvasTextureDD) {
        const platform::Rect source { 0, 0, m_nCanvasWidth, m_nCanvasHeight };
        if (!FramePlan::Copy(target, Area(), *m_ptrCanvasTextureDD, source, true) && m_ptrCanvasTextureDD->IsLost())
            m_ptrCanvasTextureDD->Restore();
    }
    if (m_ptrBorder && m_ptrBorder->Visible()) {
        if (acceleratedPath)
            m_ptrBorder->RefreshDirectXDD(target, offsetX, offsetY);
        else
            m_ptrBorder->Refresh(target, offsetX, offsetY);
    }
}

void CanvasObject::RefreshDirectXDD(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY)
{
    Draw(target, offsetX, offsetY, true);
}

void CanvasObject::Refresh(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY)
{
    Draw(target, offsetX, offsetY, false);
}

std::string CanvasObject::DumpFields() const
{
    std::ostringstream out;
    out << " pen=" << (m_ptrCurrentPen && !m_ptrCurrentPen->m_strName.empty() ? m_ptrCurrentPen->m_strName : "-")
        << " colour=" << Triple() << '_' << int { m_nAlpha } << " brush=" << m_nBrushWidth << 'x' << m_nBrushHeight
        << " fill=" << (m_bFloodFill ? 1 : 0) << " edit=" << (m_bEditMode ? 1 : 0) << " undo=" << m_nUndoLevels << '/'
        << m_nUndoSlot << " area=" << m_nCanvasLeft << ',' << m_nCanvasTop << ',' << m_nCanvasWidth << ','
        << m_nCanvasHeight;
    return out.str();
}

} // namespace bc
