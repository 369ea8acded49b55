/*
 * Answers web view requests from the compiled-in table. The address is reduced to a path, the path
 * is tried as several keys, and the first file that decompresses becomes the body. HTML is then
 * made valid UTF-8 and the content type is chosen. Nothing is cached: each request decompresses
 * its file again into a buffer that the response takes over.
 */
#include "embedded_content.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "content_type.h"
#include "text_decoding.h"

namespace zuno {
namespace {

// Used both as the most input offered at once and as the size of the output chunk.
constexpr std::size_t kStep = 4096;

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stream) {
    std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder) return std::nullopt;
    std::vector<std::uint8_t> out;
    // Only a first guess, as the decompressed size is not known; the vector grows when the output
    // is larger.
    out.reserve(stream.size());
    std::array<std::uint8_t, kStep> chunk;
    const std::uint8_t* next_in = stream.data();
    std::size_t not_offered = stream.size();
    std::size_t available_in = 0;
    for (;;) {
        // New input is offered only when the decoder has used up the last piece, since next_in
        // already points at whatever is left. A stream of 10000 bytes is offered as 4096, 4096 and
        // 1808.
        if (available_in == 0) {
            available_in = std::min(kStep, not_offered);
            not_offered -= available_in;
        }
        std::uint8_t* next_out = chunk.data();
        std::size_t available_out = chunk.size();
        BrotliDecoderResult result = BrotliDecoderDecompressStream(
            decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        // The decoder has moved next_out past the last byte it wrote, so a partly filled chunk
        // adds only its real bytes.
        out.insert(out.end(), chunk.data(), next_out);
        switch (result) {
            case BROTLI_DECODER_RESULT_SUCCESS:
                // Bytes after the end of the stream mean the value is not one stream.
                if (available_in != 0 || not_offered != 0) return std::nullopt;
                return out;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
                if (not_offered == 0) return std::nullopt;  // the stream is cut short
                break;
            // The next round passes an empty chunk again. Input may be down to zero by then, as
            // the decoder can still hold output.
            case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
                break;
            default:
                return std::nullopt;
        }
    }
}

// "/" + the path's parts joined by "/": "\" separates parts too, and empty parts (doubled
// or leading separators) are no parts. "." and ".." stay as they are; no key has them.
std::string key_for(std::string_view path) {
    std::string key;
    key.reserve(path.size() + 1);
    std::size_t start = 0;
    // For "a//b\c" the parts are "a", an empty one that is skipped, "b" and "c", which gives
    // "/a/b/c". An empty path gives "/".
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            key.push_back('/');
            key.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return key.empty() ? "/" : key;
}

// Steps 1 to 5: from the request's address to the path below the content's root.
std::string requested_path(std::string_view url, std::string_view origin) {
    // The query and fragment are cut off before decoding, so an encoded "%3F" stays part of the
    // file name.
    url = url.substr(0, url.find_first_of("?#"));
    // An address that does not begin with the origin yields an empty path and so ends up at
    // "index.html".
    std::string_view path = url.starts_with(origin) ? url.substr(origin.size()) : "";
    if (path.ends_with('/')) path.remove_suffix(1);
    std::string decoded = utf8_lossy(percent_decode(path));
    if (decoded.empty()) return "index.html";
    if (decoded.front() == '/') decoded.erase(0, 1);
    return decoded;
}

struct Found {
    std::string key;
    std::vector<std::uint8_t> bytes;
};

std::optional<Found> first_file(const EmbeddedContentTable& table, const std::string& path) {
    // For "settings" the keys are "/settings", "/settings.html", "/settings/index.html" and
    // "/index.html". The last one gives unknown paths the console page.
    for (const std::string& candidate :
         {path, path + ".html", path + "/index.html", std::string("index.html")}) {
        std::string key = key_for(candidate);
        // A file whose stream does not decode counts as missing, so the next candidate is tried.
        if (auto bytes = embedded_content_get(table, key))
            return Found{std::move(key), std::move(*bytes)};
    }
    return std::nullopt;
}

zf::HttpResponse respond(int status, std::string_view origin, std::string_view content_type,
                         std::vector<std::uint8_t> body) {
    zf::HttpResponse response;
    response.status = status;
    response.headers = {{"Access-Control-Allow-Origin", std::string(origin)},
                        {"Content-Type", std::string(content_type)}};
    response.body = std::move(body);
    return response;
}

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> embedded_content_get(const EmbeddedContentTable& table,
                                                              std::string_view key) {
    const EmbeddedFile* file = find_embedded_file(table.files, key);
    if (!file) return std::nullopt;
    return decompress(file->brotli);
}

zf::HttpResponse serve_embedded_request(const EmbeddedContentTable& table, std::string_view url,
                                        std::string_view origin) {
    std::string path = requested_path(url, origin);
    std::optional<Found> found = first_file(table, path);
    if (!found) return respond(500, origin, "text/plain", bytes_of(kMissingPageText));
    if (found->key.ends_with(".html")) {
        std::string_view raw(reinterpret_cast<const char*>(found->bytes.data()),
                             found->bytes.size());
        // bytes_of fills a new buffer before the assignment releases the old one, which raw still
        // points into.
        found->bytes = bytes_of(utf8_lossy(raw));
    }
    // Has to run before the body is moved out below. The returned view points to constant text,
    // not into the body.
    std::string_view type = content_type_for(path, found->bytes);
    return respond(200, origin, type, std::move(found->bytes));
}

}  // namespace zuno
