// zuno-embed FOLDER OUTPUT.cpp FUNCTION
// Compiles every file below FOLDER into a C++ source that defines
// `const zuno::EmbeddedContentTable& FUNCTION()`.

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "brotli_compress.h"
#include "console_files.h"
#include "content_hash.h"
#include "table_source.h"

namespace {

using zuno::embed::ConsoleFile;

// Only A to Z change, whatever the locale; the bytes of UTF-8 characters stay as they are.
std::string lower_ascii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Quality 11 is slow: the files are compressed side by side, one per thread at a time.
std::vector<std::vector<std::uint8_t>> compress_all(const std::vector<ConsoleFile>& files) {
    // Sized up front, so each worker writes its own element without a lock and stream i belongs to
    // file i.
    std::vector<std::vector<std::uint8_t>> streams(files.size());
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failure_lock;
    auto work = [&] {
        // The atomic increment hands each index to one worker, which stops once the index reaches
        // the number of files.
        for (std::size_t i; (i = next++) < files.size();) {
            try {
                streams[i] = zuno::embed::brotli_compress(files[i].bytes);
            } catch (...) {
                // An exception leaving a thread would end the program, so it is kept for the
                // caller. The other files still run, and the last failure stored is the one
                // reported.
                std::lock_guard lock(failure_lock);
                failure = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> workers;
    // hardware_concurrency may be 0, and so may the number of files; one worker is started even
    // then. With 8 threads and 3 files, 3 are started.
    unsigned count =
        std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), files.size()));
    for (unsigned t = 0; t < count; ++t) workers.emplace_back(work);
    // Destroying the jthreads joins them, so the failure and the streams can be read without the
    // lock afterwards.
    workers.clear();
    if (failure) std::rethrow_exception(failure);
    return streams;
}

// One hash per ".js" file, in the order of their paths compared without regard to case.
std::vector<std::string> script_hashes(const std::vector<ConsoleFile>& files) {
    std::vector<const ConsoleFile*> scripts;
    for (const auto& file : files)
        if (file.key.ends_with(".js")) scripts.push_back(&file);
    std::sort(scripts.begin(), scripts.end(), [](const ConsoleFile* a, const ConsoleFile* b) {
        auto la = lower_ascii(a->key), lb = lower_ascii(b->key);
        // Keys that differ only in case, such as "/A.js" and "/a.js", fall back to the exact text,
        // which keeps the order definite.
        return la != lb ? la < lb : a->key < b->key;
    });
    std::vector<std::string> hashes;
    hashes.reserve(scripts.size());
    for (const ConsoleFile* script : scripts)
        hashes.push_back(zuno::embed::content_hash(script->bytes));
    return hashes;
}

void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings out write errors that the destructor would swallow.
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: zuno-embed FOLDER OUTPUT.cpp FUNCTION\n";
        return 2;
    }
    try {
        std::vector<ConsoleFile> files = zuno::embed::read_console_files(argv[1]);
        zuno::embed::TableContents contents;
        // Keys and streams both follow the order of the files, and the layout's indexes refer to
        // that same order.
        for (const auto& file : files) contents.keys.push_back(file.key);
        contents.streams = compress_all(files);
        contents.script_hashes = script_hashes(files);
        // The views point into contents.keys, which must not change while the layout is built.
        std::vector<std::string_view> keys(contents.keys.begin(), contents.keys.end());
        contents.layout = zuno::embed::build_perfect_hash(keys);
        // The output is opened only after all other steps have succeeded, so an earlier failure
        // leaves an existing file untouched.
        write_file(argv[2], zuno::embed::table_source(contents, argv[3]));
    } catch (const std::exception& e) {
        std::cerr << "zuno-embed: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
