#pragma once
// The browser build's page: what a phone's app gets from its system, a web
// page gets from the browser. A hidden page (another tab, a locked phone, the
// browser in the background) is the app in the background, a visible one
// the app in the foreground; links open in a new tab.
#include <string>
#include <vector>

namespace engine::WebPage {

// Follows the page's visibility from now on. Going hidden runs the
// background events at once (the save-all among them), since a hidden page
// gets no frames, then writes the save folder to the browser's database.
void Start();
// Opens an address in a new tab: a launcher for SystemLinkHandler, whose
// argv is {opener, address}. False if the browser refused (a popup blocker).
bool OpenLink(const std::vector<std::string>& argv);

}  // namespace engine::WebPage
