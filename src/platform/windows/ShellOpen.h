#pragma once

#include <string>
#include <string_view>
#include <vector>

// Opens a web page or a new e-mail with the desktop's default program.
namespace bc::platform {

// Runs `xdg-open` with the address as its one argument, without a shell, and
// does not wait for it. Only addresses that begin with "http://", "https://"
// or "mailto:" (any case) and hold no control characters or spaces are
// opened; others are refused and reported. True when the program was started
// (headless: when the address was accepted and recorded).
bool OpenInBrowser(std::string_view address);

// Headless, addresses are recorded instead of opened (for tests and the harness).
void SetShellOpenHeadless(bool headless);
const std::vector<std::string>& OpenedAddresses();
void ClearOpenedAddresses();

} // namespace bc::platform
