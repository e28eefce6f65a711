/*
 * Passes the browser's visibility changes on as pause notices, with a storage write on hiding, and
 * opens links through JavaScript; builds without Emscripten get none of it.
 */
#include "platform/backend/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/Application.h"
#include "platform/save/BrowserStorage.h"

EM_JS(int, VelmoraOpenInNewTab, (const char* address), {
    return window.open(UTF8ToString(address), '_blank', 'noopener') !== null ? 1 : 0;
});

namespace engine::WebPage {

namespace {

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    const bool hidden = event->hidden != 0;
    // A notice that matches the current pause state stops here, so pause handlers don't run twice.
    if (hidden == Application::IsPaused()) return EM_TRUE;
    Application::NotifyPause(hidden);
    if (hidden) BrowserStorage::Changed();
    return EM_TRUE;
}

}  // namespace

void Start() { emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged); }

bool OpenLink(const std::vector<std::string>& argv) {
    // With a single entry, back() would be the opener, not an address.
    if (argv.size() < 2) return false;
    return VelmoraOpenInNewTab(argv.back().c_str()) != 0;
}

}  // namespace engine::WebPage

#endif
