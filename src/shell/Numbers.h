#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Numeric and boolean fields of the data files, and colours.
namespace bc {

enum class NumberWidth { Bits16, Bits32 };

// The whole field as a number: blanks around it are ignored, a fractional part
// (or an exponent) is allowed and rounds to the nearest integer with halves
// going to the even neighbour, and the result must fit the width. Nothing when
// the field is not a number or does not fit.
std::optional<std::int32_t> ParseNumber(std::string_view field, NumberWidth width);
std::optional<std::int16_t> ParseInt16(std::string_view field);
std::optional<std::int32_t> ParseInt32(std::string_view field);
// The whole field as a decimal number, not rounded: blanks around it are
// ignored, a sign, a fractional part and an exponent are allowed.
std::optional<double> ParseDecimal(std::string_view field);

// The same, reporting `[data] FILE:LINE: number expected ...` when it fails.
std::optional<std::int16_t> ReadInt16Field(std::string_view field, std::string_view file, int line);
std::optional<std::int32_t> ReadInt32Field(std::string_view field, std::string_view file, int line);

// "True" or "False" in any case, blanks around ignored.
std::optional<bool> ParseBoolean(std::string_view field);
std::optional<bool> ReadBooleanField(std::string_view field, std::string_view file, int line);
// "True" or "False", as files store booleans.
std::string_view BooleanText(bool value);

struct Rgb {
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
};

// A colour stored as blue << 16 | green << 8 | red. Only the low 24 bits count.
Rgb SplitColour(std::int32_t colour);

} // namespace bc
