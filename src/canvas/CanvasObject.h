#pragma once

#include "canvas/FloodFiller.h"
#include "canvas/PenTexture.h"
#include "kinds/ObjectKind.h"
#include "platform/pictures/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bc {

namespace platform {
class Surface;
}

// The painting canvas: a picture loaded from "\Info\GlobalReferences\Canvas\"
// NAME ".bmp", painted on with pens, stamps, the eraser and a flood fill,
// with five levels of undo, and written back to the same file when it is
// turned off. The colour, pen and brush arrive as messages from the painting
// screen's menus; the canvas answers with messages that recolour the menus'
// buttons and change the cursor. Every surface it paints on is 32-bit, keyed
// on the transparent grey, whatever the display's colour depth.
class CanvasObject : public ObjectKind {
public:
    CanvasObject();
    ~CanvasObject() override;

    void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
        std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
        const std::string& children, const std::string& preferences, std::int32_t drawingSurface) override;
    // Places the canvas and its border, clears the undo ring, takes red, and
    // tells the colour display; edit mode is off until a tool is chosen.
    void TurnOn() override;
    // Turns off, then saves the painting.
    void TurnOff() override;
    // Clicks and drags paint while edit mode is on (x, y: pixels of the screen).
    void UpdateGameObject(int x, int y, const std::string& action) override;
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override;
    // The painting with its key grey transparent, then the border when it is shown.
    void RefreshDirectXDD(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY) override;
    // The plain-window path shows the painting the same way.
    void Refresh(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY) override;
    std::string DumpFields() const override;

    // Paints the current pen once with its top-left corner at (x, y) of the
    // painting, stretched to the brush size; nothing unless it lies wholly inside.
    void DrawFill(float x, float y);
    // Fills from the pixel nearest (x, y) of the painting.
    void FloodFill(float x, float y);
    // Replaces the painting by the source rectangle of the picture, placed at
    // (xpos, ypos), with the picture's key colour transparent.
    void CopyToCanvas(const platform::Surface& picture, const platform::Rect& source, double xpos, double ypos);

    // After the game's reset blanked the canvas files: every canvas reads its
    // file again, so that what is on show (or cached) is blank too and its next
    // save keeps it blank. The global canvas, whose file is the blank picture, stays.
    static void ReloadAllPaintings();

    // The painting; null only when even a blank could not be made.
    platform::Surface* CanvasSurface() const { return m_ptrCanvasTextureDD.get(); }
    const std::shared_ptr<PenTexture>& CurrentPen() const { return m_ptrCurrentPen; }
    std::uint8_t Red() const { return m_nRed; }
    std::uint8_t Green() const { return m_nGreen; }
    std::uint8_t Blue() const { return m_nBlue; }
    std::int16_t BrushWidth() const { return m_nBrushWidth; }
    std::int16_t BrushHeight() const { return m_nBrushHeight; }
    bool FloodFillMode() const { return m_bFloodFill; }
    bool EditMode() const { return m_bEditMode; }
    std::int16_t UndoSlot() const { return m_nUndoSlot; }
    std::int16_t UndoLevels() const { return m_nUndoLevels; }
    // Where the painting is shown on the screen, and how much of it.
    platform::Rect Area() const;
    const GameObjectPtr& Border() const { return m_ptrBorder; }
    const std::vector<GameObjectPtr>& Items() const { return m_cItems; }
    const GameObjectPtr& ItemBeingPlaced() const { return m_ptrPlacing; }
    // The bitmap file of the painting, as a data path; empty when the object's
    // name cannot name a file of the canvas folder.
    std::string PaintingPath() const;

private:
    void LoadPainting();
    void SavePainting();
    void PushUndo();
    void Undo();
    // Sends through the plain object's NotifyParent.
    void Send(const std::string& message);
    // "R_G_B" of the current colour.
    std::string Triple() const;
    void SendPenCursor(const std::string& penName);
    void RecolourCurrentPen();
    // Sets the colour from the pieces 1 to 4; false, reported, when they are not bytes.
    bool SetColour(const std::vector<std::string>& pieces, const std::string& message);
    void CreateItem(const std::string& name);
    void PlaceBorder(std::int16_t x, std::int16_t y);
    void Draw(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY, bool acceleratedPath);

    std::shared_ptr<platform::Surface> m_ptrCanvasTextureDD;
    // False when the file exists but could not be read, or the name names no
    // file: the blank shown instead must not replace it.
    bool m_bSaveToFile = false;
    std::int16_t m_nCanvasLeft = 200;
    std::int16_t m_nCanvasTop = 5;
    std::int16_t m_nCanvasWidth = 512;
    std::int16_t m_nCanvasHeight = 512;
    std::uint8_t m_nRed = 0;
    std::uint8_t m_nGreen = 0;
    std::uint8_t m_nBlue = 0;
    std::uint8_t m_nAlpha = 0;
    std::shared_ptr<PenTexture> m_ptrCurrentPen;
    std::int16_t m_nBrushWidth = 32;
    std::int16_t m_nBrushHeight = 32;
    bool m_bFloodFill = false;
    bool m_bEditMode = false;
    std::int16_t m_nUndoSlot = 0;
    std::int16_t m_nUndoLevels = 0;
    GameObjectPtr m_ptrBorder;
    std::vector<GameObjectPtr> m_cItems;
    GameObjectPtr m_ptrPlacing;
    FloodFiller m_visited;
};

} // namespace bc
