#pragma once

#include "canvas/CanvasObject.h"
#include "platform/pictures/Surface.h"
#include "support/SceneFixture.h"

#include <memory>
#include <string>
#include <vector>

// A small painting game in a test folder: a blank canvas picture, pens and
// stamps, and canvases built from descriptors with a recorder for a parent.
namespace bc::test {

inline constexpr platform::Pixel kWhite = platform::MakePixel(255, 255, 255);
inline constexpr platform::Pixel kBlack = platform::MakePixel(0, 0, 0);

class CanvasTest : public SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pens: "dotpen" (4 x 4, black, its top-left pixel grey), "eraser" (4 x 4
    // white), "bigpen" (1 x 1); stamps: "starstamp" (2 x 2 black). The blank
    // canvas is 512 x 512 white. Then the start-up's pen and undo loading.
    void WritePens();
    // A canvas named name whose painting is a picture of one colour (none
    // written when width is 0); built with the recorder as its parent.
    std::shared_ptr<CanvasObject> BuildCanvas(const std::string& name = "painting", int width = 512, int height = 512,
        platform::Pixel colour = kWhite);
    // Sends the message to the canvas as the game would.
    void Send(CanvasObject& canvas, const std::string& message);
    // What the canvas told its parent since the last call.
    std::vector<std::string> Sent();
    // The painting's pixel.
    static platform::Pixel At(const CanvasObject& canvas, int x, int y);

    std::shared_ptr<RecordingReceiver> parent = std::make_shared<RecordingReceiver>();
};

} // namespace bc::test
