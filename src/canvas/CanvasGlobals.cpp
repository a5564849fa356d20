#include "canvas/CanvasGlobals.h"

#include "canvas/CanvasObject.h"

#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "scene/CanvasHook.h"
#include "scene/GlobalRegistries.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Strings.h"

#include <algorithm>

namespace bc {

std::vector<std::shared_ptr<PenTexture>> g_aPenTable;
std::vector<std::shared_ptr<PenTexture>> g_aUndoBuffers;
GameObjectPtr g_ptrGlobalCanvas;

namespace {

std::int16_t Side(int pixels)
{
    return static_cast<std::int16_t>(std::min(pixels, 32767));
}

// The bitmap of a pen, stamp or snapshot as a keyed 32-bit surface; null,
// reported, when it cannot be read. Read straight from the file: these
// surfaces are painted on byte by byte and never take the display's format.
std::shared_ptr<platform::Surface> LoadPenSurface(const std::string& fullPath)
{
    platform::BitmapResult loaded = platform::LoadBitmapFile(fullPath);
    if (!loaded.Ok()) {
        ReportPictureProblem(fullPath, loaded.error);
        return nullptr;
    }
    auto surface = std::make_shared<platform::Surface>(std::move(loaded.surface));
    surface->SetColorKey(kTransparentGrey);
    return surface;
}

} // namespace

void SetGlobalCanvas(GameObjectPtr canvas)
{
    g_ptrGlobalCanvas = std::move(canvas);
    if (!g_ptrGlobalCanvas) {
        SetCopyToCanvas(nullptr);
        return;
    }
    SetCopyToCanvas([](const platform::Surface& picture, const platform::Rect& source, int offsetX, int offsetY) {
        if (auto* global = dynamic_cast<CanvasObject*>(g_ptrGlobalCanvas.get()))
            global->CopyToCanvas(picture, source, offsetX, offsetY);
    });
}

void CreateUndoBuffers()
{
    g_aUndoBuffers.clear();
    for (int i = 0; i < kUndoLevels; ++i)
        g_aUndoBuffers.push_back(std::make_shared<PenTexture>());
}

void LoadUndoBuffers()
{
    const std::string path = g_strGamePath + std::string(kBlankCanvasFile);
    // A game without a canvas needs no blank canvas; the data checker asks for one where there is a canvas.
    std::shared_ptr<platform::Surface> blank = FileExists(path) ? LoadPenSurface(path) : nullptr;
    if (!blank) {
        // Snapshots are drawn over before they are read: any 512 by 512 surface will do.
        blank = std::make_shared<platform::Surface>(kCanvasSide, kCanvasSide);
        blank->SetColorKey(kTransparentGrey);
    }
    for (std::shared_ptr<PenTexture>& entry : g_aUndoBuffers) {
        entry = std::make_shared<PenTexture>();
        entry->m_ptrPenTextureDD = std::make_shared<platform::Surface>(blank->Copy());
        entry->m_nWidth = Side(blank->Width());
        entry->m_nHeight = Side(blank->Height());
    }
}

void LoadPenList(const std::string& listPath, std::string_view folder)
{
    // Games without a painting screen need no lists; the data checker asks for them where there is a canvas.
    if (!FileExists(listPath))
        return;
    auto file = OpenGameFile(listPath, FileMode::Read, false);
    if (!file)
        return;
    while (!file->AtEnd()) {
        const std::vector<std::string> fields = SplitNonEmpty(file->ReadLine(), " ");
        const int line = file->LineNumber();
        if (fields.size() < 2) {
            ReportDataProblem(listPath, line, "a pen needs a name and a bitmap file; line skipped");
            continue;
        }
        const std::string picture = g_strGamePath + std::string(folder) + fields[1];
        const DataReferenceScope reference(picture, listPath, line);
        std::shared_ptr<platform::Surface> surface = LoadPenSurface(picture);
        if (!surface)
            continue;
        auto pen = std::make_shared<PenTexture>();
        pen->m_strName = fields[0];
        pen->m_nWidth = Side(surface->Width());
        pen->m_nHeight = Side(surface->Height());
        pen->m_hBitmap = std::make_shared<const platform::Surface>(surface->Copy());
        pen->m_ptrPenTextureDD = std::move(surface);
        // The fields after the bitmap are not read; only whether there are any.
        pen->m_bIsStamp = fields.size() <= 2;
        pen->m_bIsEraser = EqualsNoCase(fields[0], "eraser");
        g_aPenTable.push_back(std::move(pen));
    }
}

void LoadPenTable()
{
    g_aPenTable.clear();
    LoadPenList(g_strGamePath + std::string(kPenDataFile), kPenFolder);
}

void LoadStampTable()
{
    LoadPenList(g_strGamePath + std::string(kStampDataFile), kStampFolder);
}

void DropPenTables()
{
    g_aPenTable.clear();
    g_aUndoBuffers.clear();
}

std::shared_ptr<PenTexture> FindPen(std::string_view name)
{
    for (auto it = g_aPenTable.rbegin(); it != g_aPenTable.rend(); ++it)
        if (EqualsNoCase((*it)->m_strName, name))
            return *it;
    return nullptr;
}

} // namespace bc
