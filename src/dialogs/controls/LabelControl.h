/*
 * Declares the label control, whose text, font, colour and alignment are fixed at construction.
 * Setters change the text and the underline and italic flags, and a separate flag chooses the hand
 * pointer.
 */
#pragma once

#include "dialogs/controls/DialogControl.h"
#include "platform/windows/DialogText.h"

#include <string>

namespace bc {

// A text on the window's background, wrapped within its rectangle.
class LabelControl : public DialogControl {
public:
    LabelControl(std::string name, const platform::Rect& bounds, std::string text, const platform::FontSpec& font,
        platform::Pixel colour, platform::TextAlign align = platform::TextAlign::Left);

    const std::string& Text() const { return m_strText; }
    void SetText(std::string text);
    const platform::FontSpec& Font() const { return m_font; }
    bool Underline() const { return m_font.underline; }
    bool Italic() const { return m_font.italic; }
    void SetUnderline(bool underline);
    void SetItalic(bool italic);
    // The hand pointer over the label (links).
    void SetHandPointer(bool hand) { m_bHandPointer = hand; }

    platform::PointerShape Pointer() const override;
    void Draw(platform::Surface& target) const override;
    std::string DumpFields() const override;

private:
    std::string m_strText;
    platform::FontSpec m_font;
    platform::Pixel m_colour;
    platform::TextAlign m_align;
    // SetHandPointer stores this without calling Changed, unlike the other setters; Draw never
    // reads it.
    bool m_bHandPointer = false;
};

} // namespace bc
