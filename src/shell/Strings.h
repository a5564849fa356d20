#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text helpers of the data formats. Every search here ignores letter case
// (ASCII), positions count from 1, and an empty needle never matches.
namespace bc {

std::string ToLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Zero-based byte offset of the first case-insensitive occurrence, or npos.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);
bool ContainsNoCase(std::string_view text, std::string_view needle);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
std::string Trim(std::string_view text);
// The same, trimming a string that the caller gives away in place.
std::string Trim(std::string&& text);

// Splits at every occurrence of the delimiter (case-sensitive) and drops empty pieces.
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view delimiter);

bool SF_isNothing(std::string_view text);
// Position (from 1) of the last occurrence; 0 when none.
int SF_InstrRev(std::string_view text, std::string_view needle);
std::string SF_remove(std::string_view text, std::string_view needle);
std::string SF_replace(std::string_view text, std::string_view needle, std::string_view replacement);
std::string SF_splitLeft(std::string_view text, std::string_view needle);
std::string SF_splitRight(std::string_view text, std::string_view needle);

// True when the field is the word "nothing" (any case).
bool IsNothing(std::string_view field);

} // namespace bc
