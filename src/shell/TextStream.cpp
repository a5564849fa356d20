/*
 * A text stream held in memory: a read stream walks a shared byte buffer with an offset and a line
 * counter, while write and append streams gather CR LF lines in a string and hand them to the
 * game-folder file layer only when Close runs, which the destructor also calls. Reading and
 * writing never mix in one stream, because the mode is fixed at creation.
 */
#include "shell/TextStream.h"

#include "shell/Strings.h"

#include "platform/files/GameFolder.h"
#include "platform/runtime/Verify.h"

namespace bc {

TextStream::TextStream(std::string path, FileMode mode, std::shared_ptr<const std::string> text)
    : m_strPath(std::move(path))
    , m_mode(mode)
    , m_ptrText(std::move(text))
{
    // A null buffer becomes an empty string so Text() can always be dereferenced; write streams
    // get this, which is why AtEnd also tests the mode.
    if (!m_ptrText)
        m_ptrText = std::make_shared<const std::string>();
}

std::unique_ptr<TextStream> TextStream::Reading(std::string path, std::string bytes)
{
    return Reading(std::move(path), std::make_shared<const std::string>(std::move(bytes)));
}

std::unique_ptr<TextStream> TextStream::Reading(std::string path, std::shared_ptr<const std::string> bytes)
{
    return std::unique_ptr<TextStream>(new TextStream(std::move(path), FileMode::Read, std::move(bytes)));
}

std::unique_ptr<TextStream> TextStream::Writing(std::string path, FileMode mode)
{
    BC_VERIFY(mode == FileMode::Write || mode == FileMode::Append);
    return std::unique_ptr<TextStream>(new TextStream(std::move(path), mode, nullptr));
}

TextStream::~TextStream()
{
    Close();
}

bool TextStream::AtEnd() const
{
    // Write and append streams always report the end, so ReadLine on them returns "" without
    // touching the buffer.
    return m_mode != FileMode::Read || m_nOffset >= Text().size();
}

bool TextStream::ReadRecord(std::vector<std::string>& lines, std::size_t count)
{
    lines.clear();
    while (lines.size() < count) {
        if (AtEnd())
            return false;
        lines.push_back(Trim(ReadLine()));
    }
    return true;
}

std::string TextStream::ReadLine()
{
    if (AtEnd())
        return {};
    const std::string& text = Text();
    std::size_t end = text.find('\n', m_nOffset);
    // next skips the LF itself, while the CR before it is dropped from the line only: "ab\r\ncd"
    // yields "ab" then "cd", and a last line without an LF still counts.
    std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos)
        end = text.size();
    else if (end > m_nOffset && text[end - 1] == '\r')
        --end;
    std::string line = text.substr(m_nOffset, end - m_nOffset);
    m_nOffset = next;
    ++m_nLineNumber;
    return line;
}

void TextStream::WriteLine(std::string_view text)
{
    BC_VERIFY(m_mode != FileMode::Read && !m_bClosed);
    m_strWritten += text;
    m_strWritten += "\r\n";
}

bool TextStream::Close()
{
    if (m_bClosed)
        return true;
    // The stream is marked closed before committing, so a failed commit is not attempted again by
    // a later Close or by the destructor.
    m_bClosed = true;
    switch (m_mode) {
    case FileMode::Read:
        return true;
    case FileMode::Write:
        return platform::WriteGameFileAtomic(m_strPath, m_strWritten);
    case FileMode::Append:
        return platform::AppendGameFile(m_strPath, m_strWritten);
    }
    return false;
}

} // namespace bc
