/*
 * Case-insensitive text helpers built on one ASCII-only fold: comparing, searching, trimming and
 * splitting, plus the SF_ functions that work on the first match of a needle (the last for
 * SF_InstrRev). FindNoCase is the one scan that ContainsNoCase, SF_replace, SF_remove,
 * SF_splitLeft and SF_splitRight share, so they all agree on where the first match is.
 */
#include "shell/Strings.h"

#include <algorithm>

namespace bc {
namespace {

char Fold(char c)
{
    // Only the 26 ASCII capitals fold; bytes above 127, such as accented letters in a legacy code
    // page, compare exactly as they are.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string ToLower(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = Fold(c);
    return folded;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from)
{
    // An empty needle returns npos rather than matching at from. The loop bound i + needle.size()
    // <= text.size() keeps every compared byte in range, and a from past the end simply finds
    // nothing.
    if (needle.empty() || needle.size() > text.size())
        return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < needle.size() && Fold(text[i + j]) == Fold(needle[j]))
            ++j;
        if (j == needle.size())
            return i;
    }
    return std::string_view::npos;
}

bool ContainsNoCase(std::string_view text, std::string_view needle)
{
    return FindNoCase(text, needle) != std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string Trim(std::string&& text)
{
    // Trailing blanks are cut first with resize, so the erase at the front shifts fewer bytes; "
    // \tab\r\n" becomes "ab".
    std::size_t last = text.size();
    while (last > 0 && IsBlank(text[last - 1]))
        --last;
    text.resize(last);
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    text.erase(0, first);
    return std::move(text);
}

std::string Trim(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    std::size_t last = text.size();
    // last stops at first, so an all-blank view yields "" without the two scans crossing.
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view delimiter)
{
    std::vector<std::string> pieces;
    // An empty delimiter cannot be searched for, so the whole text becomes one piece, or no piece
    // when the text is empty.
    if (delimiter.empty()) {
        if (!text.empty())
            pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    // start may reach text.size() after a trailing delimiter; find then returns npos and the empty
    // tail is dropped. Example: "a,,b," split at "," gives "a" and "b".
    while (start <= text.size()) {
        std::size_t at = text.find(delimiter, start);
        std::size_t end = at == std::string_view::npos ? text.size() : at;
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        if (at == std::string_view::npos)
            break;
        start = at + delimiter.size();
    }
    return pieces;
}

bool SF_isNothing(std::string_view text)
{
    return text.empty();
}

int SF_InstrRev(std::string_view text, std::string_view needle)
{
    if (needle.empty() || needle.size() > text.size())
        return 0;
    // i starts one past the last possible start and the post-decrement test visits text.size() -
    // needle.size() down to 0. For "abcab" and "AB" it matches at offset 3 first and returns 4.
    for (std::size_t i = text.size() - needle.size() + 1; i-- > 0;)
        if (EqualsNoCase(text.substr(i, needle.size()), needle))
            return static_cast<int>(i) + 1;
    return 0;
}

std::string SF_remove(std::string_view text, std::string_view needle)
{
    return SF_replace(text, needle, "");
}

std::string SF_replace(std::string_view text, std::string_view needle, std::string_view replacement)
{
    std::size_t at = FindNoCase(text, needle);
    // Only the first match is replaced. When needle and replacement differ only in case the text
    // comes back unchanged, so "Apple" with "apple" and "APPLE" stays "Apple".
    if (at == std::string_view::npos || EqualsNoCase(needle, replacement))
        return std::string(text);
    std::string result(text.substr(0, at));
    result += replacement;
    result += text.substr(at + needle.size());
    return result;
}

std::string SF_splitLeft(std::string_view text, std::string_view needle)
{
    // With no match the whole text comes back; "a=b" split at "=" gives "a" here and "b" from
    // SF_splitRight.
    std::size_t at = FindNoCase(text, needle);
    return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string SF_splitRight(std::string_view text, std::string_view needle)
{
    std::size_t at = FindNoCase(text, needle);
    return std::string(at == std::string_view::npos ? text : text.substr(at + needle.size()));
}

bool IsNothing(std::string_view field)
{
    return EqualsNoCase(field, "nothing");
}

} // namespace bc
