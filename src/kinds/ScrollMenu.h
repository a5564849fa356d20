#pragma once

#include "kinds/ObjectKind.h"

#include <cstdint>

namespace bc {

// A menu that shows a page of tools with arrow buttons beside it. Its layout
// (origin, direction, page size) is the fifth line of its data file; the
// messages "scrollforward" and "scrollbackward" page through the tools.
class ScrollMenu : public ObjectKind {
public:
    void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
        std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
        const std::string& children, const std::string& preferences, std::int32_t drawingSurface) override;
    // A page size still 0 becomes 3; the items are laid out again.
    void TurnOn() override;
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override;

    // Places the arrows and the tools of the current page, hides the other tools.
    void LayOutItems();
    // Reads the layout words ("startx_N", "starty_N", "horizontal_on", "NumItems_N").
    void ApplyLayoutLine(const std::string& line, const std::string& file, int lineNumber);

    std::int16_t OriginX() const { return m_nOriginX; }
    std::int16_t OriginY() const { return m_nOriginY; }
    bool Horizontal() const { return m_bHorizontal; }
    std::int16_t PageSize() const { return m_nPageSize; }
    std::int16_t FirstShown() const { return m_nFirstShown; }

private:
    std::int16_t m_nOriginX = 0;
    std::int16_t m_nOriginY = 0;
    bool m_bHorizontal = false;
    std::int16_t m_nPageSize = 0;
    std::int16_t m_nFirstShown = 0;
};

} // namespace bc
