/*
 * Picks a type by sniffing the body first and falling back to a table of extensions, with
 * "text/html" as the last resort, so there is always an answer.
 */
#include "content_type.h"

#include <utility>

#include "mime_sniff.h"

namespace zuno {
namespace {

constexpr std::pair<std::string_view, std::string_view> kByExtension[] = {
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"less", "text/css"},
    {"sass", "text/css"},
    {"styl", "text/css"},
    {"html", "text/html"},
    {"json", "application/json"},
    {"jsonld", "application/ld+json"},
    {"csv", "text/csv"},
    {"ico", "image/vnd.microsoft.icon"},
    {"svg", "image/svg+xml"},
    {"mp4", "video/mp4"},
    {"rtf", "application/rtf"},
    {"bin", "application/octet-stream"},
    {"txt", "text/plain"},
};

std::string_view by_extension(std::string_view path) {
    // Only the last dot counts: "app.min.js" gives "js". A path without a dot, such as "settings",
    // is taken for a page.
    auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return "text/html";
    std::string_view extension = path.substr(dot + 1);
    for (const auto& [name, type] : kByExtension)
        if (name == extension) return type;
    return "text/html";
}

}  // namespace

std::string_view content_type_for(std::string_view requested_path,
                                  std::span<const std::uint8_t> body) {
    // SVG is text, and a file that opens with "<!-- " would be sniffed as "text/html", so the
    // extension decides.
    if (!requested_path.ends_with(".svg")) {
        if (auto sniffed = sniff_mime_type(body)) return *sniffed;
    }
    return by_extension(requested_path);
}

}  // namespace zuno
