/*
 * Stores a label's text, font, colour and alignment and paints the text word-wrapped within its
 * bounds. Each setter compares the new value with the old one first and calls Changed only when
 * they differ.
 */
#include "dialogs/controls/LabelControl.h"

namespace bc {

LabelControl::LabelControl(std::string name, const platform::Rect& bounds, std::string text,
    const platform::FontSpec& font, platform::Pixel colour, platform::TextAlign align)
    : DialogControl(std::move(name), ControlKind::Label, bounds)
    , m_strText(std::move(text))
    , m_font(font)
    , m_colour(colour)
    , m_align(align)
{
}

void LabelControl::SetText(std::string text)
{
    if (text == m_strText)
        return;
    m_strText = std::move(text);
    Changed();
}

void LabelControl::SetUnderline(bool underline)
{
    if (underline == m_font.underline)
        return;
    m_font.underline = underline;
    Changed();
}

void LabelControl::SetItalic(bool italic)
{
    if (italic == m_font.italic)
        return;
    m_font.italic = italic;
    Changed();
}

platform::PointerShape LabelControl::Pointer() const
{
    // Only this flag chooses the pointer shape; the underline is set separately through
    // SetUnderline.
    return m_bHandPointer ? platform::PointerShape::Hand : platform::PointerShape::Arrow;
}

void LabelControl::Draw(platform::Surface& target) const
{
    if (Visible())
        platform::DrawText(target, Bounds(), m_strText, m_font, m_colour, m_align, platform::TextWrap::Words);
}

std::string LabelControl::DumpFields() const
{
    // Only the two font flags are dumped, each as 0 or 1, e.g. " underline=1 italic=0"; the text
    // and colour are left out.
    return std::string(" underline=") + (m_font.underline ? "1" : "0") + " italic=" + (m_font.italic ? "1" : "0");
}

} // namespace bc
