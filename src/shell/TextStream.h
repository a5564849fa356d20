#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A text file of the game folder, open for reading, writing or appending.
//
// Reading: 8-bit text whose lines end in CR LF or LF; a last line without an
// end still counts. Writing: every line ends in CR LF. A stream in write mode
// keeps its lines until it is closed (or destroyed) and then replaces the file
// in one atomic step, so a crash never leaves a file cut short; append mode
// adds its lines to the end of the file when it is closed.
namespace bc {

enum class FileMode : std::int16_t { Read = 1, Write = 2, Append = 8 };

class TextStream {
public:
    // A stream that reads the given bytes; path is only for reports.
    static std::unique_ptr<TextStream> Reading(std::string path, std::string bytes);
    // The same for bytes that others may hold too (files kept by a read scope).
    static std::unique_ptr<TextStream> Reading(std::string path, std::shared_ptr<const std::string> bytes);
    // A stream that writes (Write or Append) to the game path when closed.
    static std::unique_ptr<TextStream> Writing(std::string path, FileMode mode);

    ~TextStream();
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    const std::string& Path() const { return m_strPath; }
    FileMode Mode() const { return m_mode; }

    // True once every line has been read (at once for an empty file).
    bool AtEnd() const;
    // The next line without its end; "" past the end.
    std::string ReadLine();
    // Reads the next count lines of a record, each without surrounding blanks.
    // False when the file ended first (the lines read are kept).
    bool ReadRecord(std::vector<std::string>& lines, std::size_t count);
    // The number (from 1) of the last line read; 0 before the first.
    int LineNumber() const { return m_nLineNumber; }

    void WriteLine(std::string_view text);
    // Commits written lines to the file; false when that failed (reported).
    // Later calls do nothing and return true.
    bool Close();

private:
    TextStream(std::string path, FileMode mode, std::shared_ptr<const std::string> text);
    const std::string& Text() const { return *m_ptrText; }

    std::string m_strPath;
    FileMode m_mode;
    std::shared_ptr<const std::string> m_ptrText; // the file's bytes when reading
    std::string m_strWritten;                     // the lines to write otherwise
    std::size_t m_nOffset = 0;
    int m_nLineNumber = 0;
    bool m_bClosed = false;
};

} // namespace bc
