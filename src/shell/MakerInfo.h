#pragma once

#include <string>

namespace bc {

// The maker's addresses, shown in messages and opened through the shell. They
// are configured in "\Info\maker.txt", one `key=value` line each:
//   web=https://...       the maker's web site
//   support=help@...      the support address
//   purchase=https://...  the purchase page
//   description=...       a line on the maker, shown under the web address
struct MakerInfo {
    std::string web;
    std::string support;
    std::string purchase;
    std::string description;
};

// Reads "\Info\maker.txt" of the game folder. A missing file or key leaves the
// field empty; lines that are not `key=value` or name no known key are
// reported and skipped. Never shows a message box.
MakerInfo ReadMakerInfo();

} // namespace bc
