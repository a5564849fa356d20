/*
 * Measures and draws Latin-1 text for the launch windows with Liberation Sans through SDL_ttf. A
 * process-wide FontCache opens each combination of style and pixel size once, from font files read
 * whole into memory and shared by every size of a face. FontFor sets the underline style on that
 * shared font before each use. DrawText converts the text to UTF-8, splits it into lines with
 * BreakLines (measuring with TTF_SizeUTF8), renders each line with blended edges and mixes it
 * pixel by pixel into the locked target inside the clip. Failure to load a font is printed once on
 * standard error.
 */
#include "platform/windows/DialogText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#ifndef BC_FONT_DIR
// The folder tried first; it can be set when building, and the two fixed folders are tried after
// it.
#define BC_FONT_DIR "/usr/share/fonts/truetype/liberation"
#endif

namespace bc::platform {
namespace {

// Identifies one open font. It holds pixels rather than points, so sizes that round alike share a
// font (8.25 and 8.3 points both give 11 pixels). Underline is left out because FontFor sets it on
// each use.
struct FontKey {
    FontFace face;
    bool bold;
    bool italic;
    int pixels;

    // Orders keys field by field, as std::map needs.
    friend bool operator<(const FontKey& a, const FontKey& b)
    {
        return std::tie(a.face, a.bold, a.italic, a.pixels) < std::tie(b.face, b.bold, b.italic, b.pixels);
    }
};

// The face is not consulted: the file depends on bold and italic alone, and bold with italic gives
// the BoldItalic file.
const char* FileName(const FontKey& key)
{
    if (key.bold && key.italic)
        return "LiberationSans-BoldItalic.ttf";
    if (key.bold)
        return "LiberationSans-Bold.ttf";
    if (key.italic)
        return "LiberationSans-Italic.ttf";
    return "LiberationSans-Regular.ttf";
}

// Fonts stay open for the life of the process (a handful of sizes at most)
// and are closed as it ends, with the font library if this cache started it,
// so that nothing is left behind for a leak checker to find.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    // The fonts are closed while m_files still holds the bytes they read from, because members are
    // destroyed only after this body runs. The library is quit only if this cache started it.
    ~FontCache()
    {
        for (const auto& [key, font] : m_fonts)
            if (font)
                TTF_CloseFont(font);
        if (m_startedLibrary)
            TTF_Quit();
    }

    // A font that failed to open is stored as null, so later calls return null at once and do not
    // try again or report again.
    TTF_Font* Get(const FontSpec& spec)
    {
        const FontKey key { spec.face, spec.bold, spec.italic, FontPixels(spec.points) };
        auto found = m_fonts.find(key);
        if (found != m_fonts.end())
            return found->second;
        TTF_Font* font = Open(key);
        m_fonts.emplace(key, font);
        return font;
    }

private:
    TTF_Font* Open(const FontKey& key)
    {
        // If something else already started the library, m_startedLibrary stays false and the
        // destructor leaves the library running.
        if (!TTF_WasInit()) {
            if (TTF_Init() != 0) {
                ReportOnce(std::string("the font library cannot start: ") + TTF_GetError());
                return nullptr;
            }
            m_startedLibrary = true;
        }
        // Debian puts the same fonts in either folder, depending on the package.
        for (const char* folder : { BC_FONT_DIR, "/usr/share/fonts/truetype/liberation",
                 "/usr/share/fonts/truetype/liberation2" }) {
            const std::string* bytes = FileBytes(std::string(folder) + "/" + FileName(key));
            if (!bytes)
                continue;
            // The memory source points into the cached string without copying it. TTF_OpenFontRW
            // with 1 frees the source along with the font, but the bytes stay in m_files. The cast
            // to int holds because kLargestFont is far below INT_MAX.
            SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            if (TTF_Font* font = source ? TTF_OpenFontRW(source, 1, key.pixels) : nullptr) {
                TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
                return font;
            }
        }
        // Reached only when no folder gives a file that both reads and opens.
        ReportOnce(std::string("font ") + FileName(key) + " not found; the windows show no text");
        return nullptr;
    }

    // A font file read whole, once: the font library then reads its tables
    // from memory rather than with a system call for each small piece, and
    // the sizes of one face share it. Null when the file cannot be read.
    const std::string* FileBytes(const std::string& path)
    {
        auto found = m_files.find(path);
        if (found != m_files.end())
            return &found->second;
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        // Opening at the end (ios::ate) makes tellg give the size. A file that fails to open gives
        // -1, which the next test rejects.
        const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
        // Fonts are some hundred kilobytes; anything far larger is not one.
        if (size <= 0 || size > kLargestFont)
            return nullptr;
        std::string bytes(static_cast<std::size_t>(size), '\0');
        // The read must fill exactly size bytes, or the file is treated as unreadable and nothing
        // is cached.
        if (!file.seekg(0) || !file.read(bytes.data(), size))
            return nullptr;
        // std::map nodes never move, so the returned pointer stays valid as more files are added.
        return &m_files.emplace(path, std::move(bytes)).first->second;
    }

    // Only the first problem of the process is printed; every later one is dropped, even one with
    // a different message.
    void ReportOnce(const std::string& message)
    {
        if (m_reported)
            return;
        m_reported = true;
        std::fprintf(stderr, "[platform] %s\n", message.c_str());
    }

    // 64 << 20 is 64 MiB.
    static constexpr std::streamoff kLargestFont = 64 << 20;

    std::map<FontKey, TTF_Font*> m_fonts;
    std::map<std::string, std::string> m_files; // by path; the open fonts read from them
    bool m_reported = false;
    bool m_startedLibrary = false;
};

FontCache& Fonts()
{
    static FontCache cache;
    return cache;
}

// Every caller gets the same TTF_Font for a key, so the underline state must be set here on each
// use rather than stored once.
TTF_Font* FontFor(const FontSpec& spec)
{
    TTF_Font* font = Fonts().Get(spec);
    if (!font)
        return nullptr;
    const int style = spec.underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL;
    // Setting the style drops the font's glyph cache, even when it is the same.
    if (TTF_GetFontStyle(font) != style)
        TTF_SetFontStyle(font, style);
    return font;
}

// Latin-1 bytes equal the first 256 Unicode code points, so each byte from 0x80 up becomes two
// bytes: 0xE9 gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
std::string Utf8FromLatin1(std::string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// Gives zero for empty text or a failed measure, so an empty paragraph always fits.
int LineWidth(TTF_Font* font, const std::string& utf8)
{
    int width = 0, height = 0;
    if (utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &width, &height) != 0)
        return 0;
    return width;
}

// The lines to draw: the text's own lines, each broken between words where it
// would pass maxWidth (a word longer than the box stays whole and is clipped).
std::vector<std::string> BreakLines(TTF_Font* font, const std::string& utf8, int maxWidth, TextWrap wrap)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= gives an empty last line after a trailing '\n': "a\n" yields "a" and "". Empty text
    // yields one empty line.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos)
            end = utf8.size();
        std::string paragraph = utf8.substr(start, end - start);
        // Drops the '\r' of CRLF line ends.
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        if (wrap == TextWrap::None || LineWidth(font, paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            std::size_t at = 0;
            // The first word always goes onto an empty line, however wide. Two spaces in a row
            // give an empty word, which keeps the extra space.
            while (at < paragraph.size()) {
                std::size_t space = paragraph.find(' ', at);
                if (space == std::string::npos)
                    space = paragraph.size();
                const std::string word = paragraph.substr(at, space - at);
                const std::string longer = line.empty() ? word : line + " " + word;
                if (!line.empty() && LineWidth(font, longer) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = longer;
                }
                // Steps past the space; after the last word this is size + 1, which ends the loop.
                at = space + 1;
            }
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

// Blends a rendered line (32-bit ARGB with coverage in alpha) onto the
// target's locked pixels, within clip.
void BlendLine(const LockedPixels& target, SDL_Surface* line, int left, int top, const Rect& clip)
{
    if (SDL_LockSurface(line) != 0)
        return;
    // Starts at the clip's top in the line's own rows: with clip.top 10 and top 4, y starts at 6.
    for (int y = std::max(0, clip.top - top); y < line->h && top + y < clip.bottom; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) + y * line->pitch);
        Pixel* out = target.Row(top + y);
        for (int x = std::max(0, clip.left - left); x < line->w && left + x < clip.right; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            // The colour is read through the surface's own format, so its channel order does not
            // matter.
            SDL_GetRGBA(row[x], line->format, &r, &g, &b, &a);
            if (a == 0)
                continue;
            Pixel& under = out[left + x];
            // A rounded weighted mean: with a = 128, white over black gives (255*128 + 127) / 255
            // = 128.
            auto mix = [a](int over, int back) { return (over * a + back * (255 - a) + 127) / 255; };
            under = MakePixel(mix(r, PixelRed(under)), mix(g, PixelGreen(under)), mix(b, PixelBlue(under)));
        }
    }
    SDL_UnlockSurface(line);
}

} // namespace

// 96/72 turns points into pixels: 8.25 gives 11 and 20.25 gives 27. Zero or negative sizes give 1.
int FontPixels(double points)
{
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

TextSize MeasureText(std::string_view text, const FontSpec& spec)
{
    TTF_Font* font = FontFor(spec);
    if (!font)
        return {};
    TextSize size;
    const std::string utf8 = Utf8FromLatin1(text);
    // Empty text still has the height of one line, so an empty label keeps its place.
    if (!utf8.empty())
        TTF_SizeUTF8(font, utf8.c_str(), &size.width, &size.height);
    else
        size.height = TTF_FontHeight(font);
    return size;
}

bool DrawText(Surface& target, const Rect& box, std::string_view text, const FontSpec& spec, Pixel colour,
    TextAlign align, TextWrap wrap)
{
    TTF_Font* font = FontFor(spec);
    if (!font)
        return false;
    // The box intersected with the target, so no write falls outside the surface.
    const Rect clip { std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, target.Width()),
        std::min(box.bottom, target.Height()) };
    if (clip.IsEmpty())
        return true;
    const SDL_Color fg { static_cast<Uint8>(PixelRed(colour)), static_cast<Uint8>(PixelGreen(colour)),
        static_cast<Uint8>(PixelBlue(colour)), 255 };
    LockedPixels pixels;
    // A target that cannot be locked still returns true; false means only that no font loaded.
    if (target.Lock(pixels) != SurfaceResult::Ok)
        return true;
    const int lineSkip = TTF_FontLineSkip(font);
    int top = box.top;
    // Lines wrap at the box's width, not the clip's.
    for (const std::string& line : BreakLines(font, Utf8FromLatin1(text), box.Width(), wrap)) {
        if (top >= clip.bottom)
            break;
        if (!line.empty()) {
            if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), fg)) {
                int left = box.left;
                // A line wider than the box gets a left edge outside it; the clip cuts off what
                // falls outside.
                if (align == TextAlign::Centre)
                    left += (box.Width() - rendered->w) / 2;
                else if (align == TextAlign::Right)
                    left += box.Width() - rendered->w;
                BlendLine(pixels, rendered, left, top, clip);
                SDL_FreeSurface(rendered);
            }
        }
        // Empty lines still move down one line skip.
        top += lineSkip;
    }
    target.Unlock();
    return true;
}

} // namespace bc::platform
