/*
 * Turns data-file fields into numbers and booleans: the text is checked against a strict decimal
 * form, converted by from_chars, rounded, and range-checked for the width asked. The Read
 * functions wrap the Parse ones and only add a data report on failure, still returning nothing.
 * SplitColour unpacks a packed colour into its three channels.
 */
#include "shell/Numbers.h"

#include "shell/DataReport.h"
#include "shell/Strings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace bc {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns the index of the first non-digit at or after at, or the text's size when digits run to
// the end.
std::size_t SkipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// Digits with an optional point and exponent, and nothing else: from_chars
// alone would also take "inf", "nan" and hexadecimal forms.
bool IsDecimal(std::string_view text)
{
    // Digits before the point and after it are counted together, so "5.", ".5" and "5" all pass,
    // while "." alone has no digit and fails.
    std::size_t at = SkipDigits(text, 0);
    std::size_t digits = at;
    if (at < text.size() && text[at] == '.') {
        std::size_t fractionEnd = SkipDigits(text, at + 1);
        digits += fractionEnd - at - 1;
        at = fractionEnd;
    }
    if (digits == 0)
        return false;
    // An exponent needs at least one digit after its optional sign: "1e+3" passes, "1e" and "1e-"
    // fail.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        std::size_t exponentEnd = SkipDigits(text, at);
        if (exponentEnd == at)
            return false;
        at = exponentEnd;
    }
    // Anything left over, such as a second sign or trailing letters, rejects the text.
    return at == text.size();
}

std::string Quoted(std::string_view field)
{
    std::string quoted(1, '\'');
    quoted += field;
    quoted += '\'';
    return quoted;
}

} // namespace

std::optional<double> ParseDecimal(std::string_view field)
{
    // The trimmed copy is kept in a named string so that the view made from it stays valid through
    // the parse.
    std::string trimmed = Trim(field);
    std::string_view text = trimmed;
    bool negative = false;
    // Only one sign is stripped here; in "+-1" the second sign reaches IsDecimal and fails.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!IsDecimal(text))
        return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for a double, such as "1e999", comes back as an error and gives nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::int32_t> ParseNumber(std::string_view field, NumberWidth width)
{
    std::optional<double> value = ParseDecimal(field);
    if (!value)
        return std::nullopt;
    // The default rounding mode sends exact halves to the even neighbour.
    double rounded = std::nearbyint(*value);
    const double low = width == NumberWidth::Bits16 ? std::numeric_limits<std::int16_t>::min()
                                                    : std::numeric_limits<std::int32_t>::min();
    const double high = width == NumberWidth::Bits16 ? std::numeric_limits<std::int16_t>::max()
                                                     : std::numeric_limits<std::int32_t>::max();
    // The test is written negated so that a NaN, for which both comparisons are false, would also
    // be refused.
    if (!(rounded >= low && rounded <= high))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int16_t> ParseInt16(std::string_view field)
{
    std::optional<std::int32_t> value = ParseNumber(field, NumberWidth::Bits16);
    if (!value)
        return std::nullopt;
    // The cast cannot lose bits, since ParseNumber already held the value to the 16-bit range.
    return static_cast<std::int16_t>(*value);
}

std::optional<std::int32_t> ParseInt32(std::string_view field)
{
    return ParseNumber(field, NumberWidth::Bits32);
}

std::optional<std::int16_t> ReadInt16Field(std::string_view field, std::string_view file, int line)
{
    std::optional<std::int16_t> value = ParseInt16(field);
    if (!value)
        ReportDataProblem(file, line, "number expected (-32768 to 32767), got " + Quoted(field));
    return value;
}

std::optional<std::int32_t> ReadInt32Field(std::string_view field, std::string_view file, int line)
{
    std::optional<std::int32_t> value = ParseInt32(field);
    if (!value)
        ReportDataProblem(file, line, "number expected (32-bit), got " + Quoted(field));
    return value;
}

std::optional<bool> ParseBoolean(std::string_view field)
{
    std::string trimmed = Trim(field);
    // Only the exact words after trimming count, so "1", "yes" or "TrueX" give nothing.
    if (EqualsNoCase(trimmed, "true"))
        return true;
    if (EqualsNoCase(trimmed, "false"))
        return false;
    return std::nullopt;
}

std::optional<bool> ReadBooleanField(std::string_view field, std::string_view file, int line)
{
    std::optional<bool> value = ParseBoolean(field);
    if (!value)
        ReportDataProblem(file, line, "True or False expected, got " + Quoted(field));
    return value;
}

std::string_view BooleanText(bool value)
{
    return value ? "True" : "False";
}

Rgb SplitColour(std::int32_t colour)
{
    // Going through unsigned makes the shifts well defined for negative colours; example
    // 0x00332211 gives red 0x11, green 0x22, blue 0x33.
    const auto bits = static_cast<std::uint32_t>(colour);
    return { static_cast<std::int32_t>(bits & 0xff), static_cast<std::int32_t>((bits >> 8) & 0xff),
        static_cast<std::int32_t>((bits >> 16) & 0xff) };
}

} // namespace bc
