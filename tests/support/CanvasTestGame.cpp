/*
 * Fixture for painting tests. SetUp and TearDown wrap the scene fixture with quiet message boxes
 * and clear the canvas globals. WritePens writes the pen, stamp and blank-canvas pictures and then
 * loads their tables. BuildCanvas writes a canvas descriptor whose parent is the recorder, and
 * Sent drains what that recorder collected.
 */
#include "support/CanvasTestGame.h"

#include "canvas/CanvasGlobals.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/windows/MessageBox.h"
#include "shell/GameGlobals.h"

namespace bc::test {

void CanvasTest::SetUp()
{
    SceneTest::SetUp();
    platform::SetMessageBoxQuiet(true);
}

void CanvasTest::TearDown()
{
    // Canvas state is dropped first and the scene fixture's own TearDown runs last, the reverse of
    // SetUp.
    SetGlobalCanvas(nullptr);
    DropPenTables();
    platform::SetMessageBoxQuiet(false);
    SceneTest::TearDown();
}

void CanvasTest::WritePens()
{
    // The dot pen has two colours, which the one-colour picture helper cannot write, so it is
    // built as a surface and encoded here; its path uses the folder's relative form with forward
    // slashes.
    platform::Surface dot(4, 4);
    dot.BltColorFill(dot.Bounds(), kBlack);
    dot.SetPixel(0, 0, kTransparentGrey);
    folder.Write("Info/GlobalReferences/Buttons/Pens/dot.bmp", platform::EncodeBitmap24(dot));
    test::WritePicture(folder, "\\Info\\GlobalReferences\\Buttons\\Pens\\eraser.bmp", 4, 4, kWhite);
    test::WritePicture(folder, "\\Info\\GlobalReferences\\Buttons\\Pens\\big.bmp", 1, 1, kBlack);
    test::WritePicture(folder, "\\Info\\GlobalReferences\\Buttons\\Stamps\\star.bmp", 2, 2, kBlack);
    test::WriteLines(folder, "\\Info\\GlobalReferences\\Buttons\\Pens\\PenData.txt",
        { "dotpen dot.bmp pen", "eraser eraser.bmp pen", "bigpen big.bmp pen" });
    test::WriteLines(folder, "\\Info\\GlobalReferences\\Buttons\\Stamps\\StampData.txt", { "starstamp star.bmp" });
    test::WritePicture(folder, "\\Info\\GlobalReferences\\Canvas\\globalcanvas.bmp", 512, 512, kWhite);
    // The undo buffers and the pen and stamp tables are set up only after every file above is
    // written.
    CreateUndoBuffers();
    LoadUndoBuffers();
    LoadPenTable();
    LoadStampTable();
}

std::shared_ptr<CanvasObject> CanvasTest::BuildCanvas(const std::string& name, int width, int height,
    platform::Pixel colour)
{
    // The global canvas's picture is the blank canvas: one file, whatever the case of its name.
    const std::string file = name == "GlobalCanvas" ? "globalcanvas" : name;
    // With width 0 no picture is written, so a "GlobalCanvas" built that way keeps the 512 x 512
    // white one from WritePens.
    if (width > 0)
        test::WritePicture(folder, "\\Info\\GlobalReferences\\Canvas\\" + file + ".bmp", width, height, colour);
    ObjectFixture fixture;
    fixture.type = "canvasobject";
    fixture.name = name;
    fixture.states = { { "default" } };
    auto canvas = std::dynamic_pointer_cast<CanvasObject>(Build(WriteObject(folder, "\\Info\\paint", fixture), parent));
    // A failed cast is recorded as a test failure but is not fatal, and the null pointer is still
    // returned.
    EXPECT_NE(canvas, nullptr);
    return canvas;
}

void CanvasTest::Send(CanvasObject& canvas, const std::string& message)
{
    bool isValid = false;
    canvas.HandleMessage(message, nullptr, false, isValid);
}

std::vector<std::string> CanvasTest::Sent()
{
    // std::exchange hands back the recorded list and leaves it empty, so the next call sees only
    // newer messages.
    return std::exchange(parent->messages, {});
}

platform::Pixel CanvasTest::At(const CanvasObject& canvas, int x, int y)
{
    // When GetPixel yields no value, this fixed number is returned instead of throwing.
    return canvas.CanvasSurface()->GetPixel(x, y).value_or(0xDEADu);
}

} // namespace bc::test
