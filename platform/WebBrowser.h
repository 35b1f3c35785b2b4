#pragma once
// Opening web pages in the user's default browser.
#include <functional>
#include <string>

namespace platform {

// Hands the address to the default browser; returns at once.
void ShowURL(const std::string& url);
// Tests record the addresses instead of opening a browser; an empty handler restores the browser.
void SetURLHandlerForTesting(std::function<void(const std::string&)> handler);

} // namespace platform
