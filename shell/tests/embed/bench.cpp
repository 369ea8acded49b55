// Figures for the embedded console table (not a test; nothing here passes or fails):
// (a) serving the largest script against a bare Brotli decoder loop over the same stream,
// (b) lookup time in the real table against a synthetic table of 10,000 keys,
// (c) compressed sizes of the whole table and of what the start-up page needs.

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <regex>
#include <set>
#include <string>

#include "context/console_table.h"
#include "context/embedded_content.h"
#include "owned_table.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::string_view kOrigin = "zuno://localhost";

// Seconds per run of `work`, over repeated runs for at least half a second; the best of
// five such rounds, to keep other load on the machine out of the figure.
template <class Work>
double seconds_per_run(Work&& work) {
    // Larger than any real time, so the first round always replaces it.
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        std::size_t runs = 0;
        auto start = Clock::now();
        std::chrono::duration<double> elapsed{};
        // The work runs at least once, so the division below never meets zero runs. Work of 0.2 s
        // runs three times, at 0.2, 0.4 and 0.6 s, and gives 0.6 / 3 = 0.2 s. The clock is read
        // after each run and counts towards the figure, so `work` should be long compared with
        // that.
        do {
            work();
            ++runs;
            elapsed = Clock::now() - start;
        } while (elapsed.count() < 0.5);
        best = std::min(best, elapsed.count() / runs);
    }
    return best;
}

// Decodes the stream in pieces of 4096 bytes, each written over the last, and returns the decoded
// size. A result of 10,000 bytes can come as 4096 + 4096 + 1808. No output is kept, which makes
// this the lower limit of cost to compare serving with.
std::size_t decode_bare(std::span<const std::uint8_t> stream) {
    BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    std::array<std::uint8_t, 4096> chunk;
    const std::uint8_t* next_in = stream.data();
    std::size_t available_in = stream.size();
    std::size_t total = 0;
    BrotliDecoderResult result;
    do {
        // The output space is fresh for each piece, while next_in and available_in are moved on by
        // the decoder and must keep their values between calls.
        std::uint8_t* next_out = chunk.data();
        std::size_t available_out = chunk.size();
        result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out,
                                               &next_out, nullptr);
        total += chunk.size() - available_out;
    } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
    BrotliDecoderDestroyInstance(state);
    return total;
}

// Picks the script that is largest once decoded, not the one with the longest stream, since the
// speeds are given in decoded bytes.
void serving_against_bare_decoder(const zuno::EmbeddedContentTable& table) {
    const zuno::EmbeddedFile* largest = nullptr;
    std::size_t largest_size = 0;
    for (const zuno::EmbeddedFile& entry : table.files.slots) {
        if (!entry.key.ends_with(".js")) continue;
        std::size_t size = zuno::embedded_content_get(table, entry.key)->size();
        // Of equal sizes the first stays. An empty script is never chosen, so `largest` is also
        // null when all scripts are empty.
        if (size > largest_size) largest = &entry, largest_size = size;
    }
    if (!largest) {
        std::printf("(a) the table holds no script\n");
        return;
    }
    std::string url = std::string(kOrigin) + std::string(largest->key);
    // Collects the sizes and is printed at the end, so the compiler cannot drop the measured work
    // as unused.
    std::size_t sink = 0;
    double serve = seconds_per_run(
        [&] { sink += zuno::serve_embedded_request(table, url, kOrigin).body.size(); });
    double bare = seconds_per_run([&] { sink += decode_bare(largest->brotli); });
    // Megabytes of 10^6 bytes. Both speeds use the same size, so the ratio of speeds is the
    // inverse ratio of times: 9 ms bare against 10 ms served gives 0.9.
    double mb = largest_size / 1e6;
    std::printf("(a) largest script %.*s: %zu bytes, %zu compressed\n",
                static_cast<int>(largest->key.size()), largest->key.data(), largest_size,
                largest->brotli.size());
    std::printf("    serve_embedded_request  %8.1f MB/s  (%.3f ms a request)\n", mb / serve,
                serve * 1e3);
    std::printf("    bare decoder loop       %8.1f MB/s  (%.3f ms)\n", mb / bare, bare * 1e3);
    std::printf("    ratio serve/bare        %8.3f   (goal >= 0.9)   [%zu]\n", bare / serve,
                sink % 10);
}

// Times lookups of keys that are present, so each one ends in a hit. The map must hold at least
// one key, because the random number is reduced by the number of keys.
double nanoseconds_per_lookup(const zuno::EmbeddedFileMap& map) {
    std::vector<std::string_view> keys;
    for (const zuno::EmbeddedFile& entry : map.slots) keys.push_back(entry.key);
    // The same number of lookups per run whatever the table's size, in a shuffled order.
    std::vector<std::string_view> order;
    // A fixed seed gives the same order of keys in every run of the program, so figures can be
    // compared.
    std::mt19937 random(1);
    while (order.size() < 100000) order.push_back(keys[random() % keys.size()]);
    std::uintptr_t sink = 0;
    double seconds = seconds_per_run([&] {
        for (std::string_view key : order)
            sink += reinterpret_cast<std::uintptr_t>(zuno::find_embedded_file(map, key));
    });
    // Using the sum in a condition keeps the lookups from being optimised away; the space it might
    // print has no meaning.
    if (sink == 1) std::printf(" ");
    // Seconds for 100,000 lookups turned into nanoseconds for one: 0.002 s gives 20 ns.
    return seconds / order.size() * 1e9;
}

void lookup_real_against_synthetic(const zuno::EmbeddedContentTable& table) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    // The streams stay empty because a lookup reads keys only.
    for (std::string& key : zuno::test::synthetic_keys(10000))
        files.emplace_back(std::move(key), std::vector<std::uint8_t>{});
    // `synthetic` owns the key text that its table points into, so it has to live until the second
    // measurement is done.
    auto synthetic = zuno::test::make_owned_table(std::move(files));
    double real = nanoseconds_per_lookup(table.files);
    double large = nanoseconds_per_lookup(synthetic->table.files);
    std::printf("(b) lookup, real table (%zu keys)     %6.1f ns\n", table.files.slots.size(), real);
    std::printf("    lookup, synthetic (10,000 keys)  %6.1f ns\n", large);
    std::printf("    ratio synthetic/real             %6.3f   (goal <= 1.1)\n", large / real);
}

// A key without content gives an empty text, in which the caller finds no references.
std::string text_of(const zuno::EmbeddedContentTable& table, std::string_view key) {
    auto bytes = zuno::embedded_content_get(table, key);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// "/a/b/c.js" with "../d.css" -> "/a/d.css"
std::string resolve(std::string_view from_key, std::string reference) {
    if (reference.starts_with("/")) return reference;
    // The folder has no slash at its end: "/index.html" gives an empty folder, and "./a.js" then
    // becomes "/a.js".
    std::string folder(from_key.substr(0, from_key.rfind('/')));
    while (reference.starts_with("./") || reference.starts_with("../")) {
        if (reference.starts_with("../")) {
            // At the root the folder is already empty and stays so, which means surplus "../"
            // parts are dropped.
            folder = folder.substr(0, folder.rfind('/'));
            reference.erase(0, 3);
        } else {
            reference.erase(0, 2);
        }
    }
    return folder + "/" + reference;
}

// The page, what it references, and everything those scripts import statically; and the
// same for the start-up page's own chunk, which the console loads first without a token.
std::set<std::string> startup_files(const zuno::EmbeddedContentTable& table) {
    // Takes only references that begin with a slash, so full addresses of other hosts are left
    // out.
    static const std::regex page_reference(R"((?:src|href)="(/[^"]+)\")");
    // The quote must follow the word directly or after white space. A dynamic import has a
    // parenthesis there and does not match, so chunks loaded later are not counted.
    static const std::regex static_import(R"((?:from|import)\s*["'](\.{1,2}/[^"']+)["'])");
    std::vector<std::string> pending = {"/index.html"};
    for (const zuno::EmbeddedFile& entry : table.files.slots)
        if (entry.key.find("/StartupPage-") != std::string_view::npos && entry.key.ends_with(".js"))
            pending.emplace_back(entry.key);
    std::set<std::string> needed;
    while (!pending.empty()) {
        std::string key = pending.back();
        pending.pop_back();
        // Drops references that are no file of the table and keys already seen. The second check
        // also ends the loop when scripts import each other in a circle.
        if (!zuno::find_embedded_file(table.files, key) || !needed.insert(key).second) continue;
        std::string text = text_of(table, key);
        const std::regex& pattern = key.ends_with(".html") ? page_reference : static_import;
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            pending.push_back(resolve(key, (*it)[1].str()));
    }
    return needed;
}

void sizes(const zuno::EmbeddedContentTable& table) {
    std::size_t compressed = 0, maps = 0, original = 0;
    for (const zuno::EmbeddedFile& entry : table.files.slots) {
        compressed += entry.brotli.size();
        // Source maps are part of `compressed` as well; `maps` only says how much of it they make
        // up.
        if (entry.key.ends_with(".map")) maps += entry.brotli.size();
        original += zuno::embedded_content_get(table, entry.key)->size();
    }
    std::printf(
        "(c) table: %zu files, %zu bytes compressed (%zu of them source maps), %zu decoded\n",
        table.files.slots.size(), compressed, maps, original);
    std::size_t startup = 0;
    std::set<std::string> needed = startup_files(table);
    for (const std::string& key : needed) {
        // The lookup cannot fail here, as startup_files() keeps only keys it has found in the
        // table.
        std::size_t size = zuno::find_embedded_file(table.files, key)->brotli.size();
        startup += size;
        std::printf("      %8zu  %s\n", size, key.c_str());
    }
    std::printf("    start-up page needs %zu files, %zu bytes compressed\n", needed.size(),
                startup);
}

}  // namespace

int main() {
    const zuno::EmbeddedContentTable& table = zuno::console_table();
    serving_against_bare_decoder(table);
    lookup_real_against_synthetic(table);
    sizes(table);
}
