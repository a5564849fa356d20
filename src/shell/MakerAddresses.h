#pragma once

#include <string>
#include <string_view>

// The maker's addresses are configured, not built in: "\Info\maker.txt" holds
// lines "web=...", "support=..." and "purchase=..." (keys in any case).
namespace bc {

inline constexpr std::string_view kMakerFile = "\\Info\\maker.txt";

// The address under the key, blanks around it removed; "" (reported) when the
// file or the key is missing.
std::string ReadMakerAddress(std::string_view key);

} // namespace bc
