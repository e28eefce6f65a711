/*
 * Escapes text for HTML and supplies the start and end of a page; PageHead leaves the body open,
 * so callers append their content and then PageFoot.
 */
#include "server/HtmlText.h"

namespace velmora::server {

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each input character is looked at once, so the ampersands added here are not escaped again:
    // "<b>" becomes "&lt;b&gt;". Both quote marks are replaced too, which lets the result stand
    // inside a quoted attribute. UTF-8 bytes pass unchanged.
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string PageHead(std::string_view title) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" + Escape(title) + "</title><style>"
           "body{font-family:DejaVu Sans,sans-serif;background:#1d2b53;color:#fff;margin:0;padding:16px}"
           "h1{font-size:22px}h2{font-size:18px;margin-top:24px}a{color:#ffd34e}"
           "table{border-collapse:collapse;width:100%;max-width:640px}"
           "td,th{padding:6px 10px;text-align:left}tr:nth-child(odd) td{background:#4275f8}"
           "tr:nth-child(even) td{background:#2c69ea}tr.me td{background:#fa1e56}"
           "nav a{margin-right:12px}.done{color:#7dff9a}.open{color:#ccc}"
           "</style></head><body>\n";
}

std::string PageFoot() { return "</body></html>\n"; }

}  // namespace velmora::server
