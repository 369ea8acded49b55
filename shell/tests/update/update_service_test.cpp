// The update service's parts on their own: lengths, version order, progress, minisign signatures
// made by the real minisign tool, and libnotify without a notification service.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app_config.h"
#include "plugins/minisign.h"
#include "plugins/notification_plugin.h"
#include "plugins/package_install.h"
#include "plugins/update_http.h"
#include "plugins/update_manifest.h"
#include "release_fixture.h"
#include "update/update_tasks.h"

namespace zuno::testing {
namespace {

// The span borrows the string's buffer, so the string must outlive each use. A temporary made from
// a literal lasts until the end of the full expression, which covers a call that takes the span as
// an argument.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(UpdateService, ContentLengthIsPlainDecimalWithin64Bits) {
    struct Case {
        const char* value;
        std::optional<std::uint64_t> length;
    };
    // One leading plus is accepted, a second is not. 18446744073709551615 is 2^64 - 1, the largest
    // value that fits; the next number must give no length rather than wrap round to 0.
    for (auto [value, length] : {
             Case{"1000", 1000},
             Case{"+1000", 1000},
             Case{"0", 0},
             Case{"18446744073709551615", 18446744073709551615ull},
             Case{"18446744073709551616", std::nullopt},
             Case{"-1000", std::nullopt},
             Case{"++1", std::nullopt},
             Case{"+", std::nullopt},
             Case{"", std::nullopt},
             Case{"1e3", std::nullopt},
             Case{"12 34", std::nullopt},
             Case{"abc", std::nullopt},
         })
        EXPECT_EQ(zf::parse_content_length(value), length) << value;
}

TEST(UpdateService, VersionsOrderAsSemanticVersions) {
    struct Case {
        const char* older;
        const char* newer;
    };
    // The pairs "0.3.9" with "0.3.10" and "1.0.0-2" with "1.0.0-10" would come out reversed if
    // compared as text, since "9" and "2" sort after "1". The others cover a pre-release before
    // its release, a shorter identifier list before a longer one, and a numeric identifier before
    // a word.
    for (auto [older, newer] :
         {Case{"0.3.1", "0.4.0"}, Case{"0.3.1", "0.3.2"}, Case{"0.9.9", "1.0.0"},
          Case{"0.3.9", "0.3.10"}, Case{"1.0.0-alpha", "1.0.0"},
          Case{"1.0.0-alpha", "1.0.0-alpha.1"}, Case{"1.0.0-alpha.1", "1.0.0-alpha.beta"},
          Case{"1.0.0-2", "1.0.0-10"}, Case{"1.0.0-rc.1", "1.0.0-rc.2"}}) {
        auto a = zf::parse_semver(older), b = zf::parse_semver(newer);
        // Both versions must have parsed before they are dereferenced below.
        ASSERT_TRUE(a && b) << older << " " << newer;
        EXPECT_LT(zf::compare_versions(*a, *b), 0) << older << " < " << newer;
        // The swapped call catches a comparison that answers "less" whatever it is given.
        EXPECT_GT(zf::compare_versions(*b, *a), 0) << newer << " > " << older;
    }
    EXPECT_EQ(zf::compare_versions(*zf::parse_semver("1.2.3+a"), *zf::parse_semver("1.2.3+b")), 0)
        << "build data takes no part in the order";
}

TEST(UpdateService, ProgressIsTruncatedAndHeldWithinAByte) {
    struct Case {
        std::uint64_t received, total;
        int percent;
    };
    // Two thirds is 66.67 percent and must give 66, so rounding would fail here. 2560 of 1000 is
    // 256 percent, one more than a byte holds, and stays at 255. With a total of 0 there is no
    // ratio: nothing received counts as 0, anything received as 255.
    for (auto [received, total, percent] :
         {Case{400, 1000, 40}, Case{800, 1000, 80}, Case{1000, 1000, 100}, Case{1, 3, 33},
          Case{2, 3, 66}, Case{0, 1000, 0}, Case{3000, 1000, 255}, Case{2560, 1000, 255},
          Case{2550, 1000, 254} /* 2.55 * 100 is just below 255 in doubles */, Case{0, 0, 0},
          Case{5, 0, 255}})
        EXPECT_EQ(progress_percent(received, total), percent) << received << "/" << total;
}

// The signature file's trusted comment line replaced by `comment`.
std::string with_trusted_comment(const std::string& file, const std::string& comment) {
    // The search starts at the end of the first line because that line's "untrusted comment: "
    // also contains "trusted comment: " and would match first.
    auto start = file.find("trusted comment: ", file.find('\n'));
    auto end = file.find('\n', start);
    // The text from the line's end onwards is kept, including the signature that covers the old
    // comment.
    return file.substr(0, start) + "trusted comment: " + comment + file.substr(end);
}

TEST(UpdateService, MinisignAcceptsOnlyTheTrustedKeysSignatureOfTheData) {
    SigningKey key, other_key;
    auto trusted = zf::parse_minisign_public_key(key.public_key());
    ASSERT_TRUE(trusted.is_ok()) << trusted.error();
    // The space after \x02 ends the escape; a "b" straight after it would be read as another hex
    // digit.
    const std::string package = "the package\x01\x02 bytes";
    const std::string comment = "zuno-club 0.4.0 linux-x86_64";

    // Minisign's legacy form signs the data itself, the other form signs a hash of it. Both have
    // to verify with the same public key.
    for (bool legacy : {false, true}) {
        auto signature = base64(key.signature_file(package, comment, legacy));
        auto checked = zf::verify_minisign(bytes_of(package), signature, trusted.value());
        ASSERT_TRUE(checked.is_ok()) << (legacy ? "legacy: " : "hashed: ") << checked.error();
        EXPECT_EQ(checked.value(), comment) << "the signed comment is told";
    }

    struct Case {
        const char* what;
        std::string data;
        std::string signature;
    };
    auto good_file = key.signature_file(package, comment);
    // Each case spoils one thing and leaves the rest valid. With the changed trusted comment the
    // package and its own signature still match, so only the check of the comment's signature can
    // refuse it.
    for (auto& [what, data, signature] : std::vector<Case>{
             {"other data", package + "!", base64(good_file)},
             {"legacy, other data", "x" + package,
              base64(key.signature_file(package, comment, true))},
             {"other key", package, base64(other_key.signature_file(package, comment))},
             {"changed trusted comment", package,
              base64(with_trusted_comment(good_file, "zuno-club 0.9.0 linux-x86_64"))},
             {"not Base64", package, "not base64!"},
             {"empty", package, ""},
             {"not a signature file", package, base64("hello\nworld\n")},
         }) {
        auto checked = zf::verify_minisign(bytes_of(data), signature, trusted.value());
        EXPECT_FALSE(checked.is_ok()) << what;
    }
}

TEST(UpdateService, PublicKeyMustBeAMinisignEd25519Key) {
    EXPECT_TRUE(zf::parse_minisign_public_key(std::string(config::updater_public_key())).is_ok())
        << "the release key the program is built with";
    SigningKey key;
    EXPECT_TRUE(zf::parse_minisign_public_key(key.public_key()).is_ok());

    // A key line decodes to 42 bytes: 2 for the algorithm, 8 for the key id and 32 for the key.
    // "Ed" + substr(2) keeps that length, while substr(3) leaves 41 bytes, one too few.
    const std::string key_line(42, 'k');
    for (auto [what, text] : std::vector<std::pair<const char*, std::string>>{
             {"not Base64", "not base64!"},
             {"key line only", base64(base64("Ed" + key_line.substr(2)) + "\n")},
             {"other algorithm", base64("untrusted comment: minisign public key 1\n" +
                                        base64("Xy" + key_line.substr(2)))},
             {"short key", base64("untrusted comment: minisign public key 1\n" +
                                  base64("Ed" + key_line.substr(3)))},
         })
        EXPECT_FALSE(zf::parse_minisign_public_key(text).is_ok()) << what;
}

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    // Names starting with a dot are listed too, so a leftover temporary file shows up in the
    // comparisons.
    for (auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(UpdateService, APackageReplacesTheExecutableWholeWithMode0755) {
    TempFolder folder;
    auto executable = folder.path() + "/zuno-club";
    write_file(executable, "old program");
    // The old mode differs from the expected 0755, so carrying it over to the new file would fail
    // the test.
    chmod(executable.c_str(), 0700);
    const std::string package(1 << 20, 'n');
    // Under this mask a file created with 0755 ends up as 0700, so the installer has to set the
    // mode itself. The mask belongs to the whole process and is put back before an assertion can
    // leave the test.
    auto old_mask = umask(077);
    auto installed = zf::install_package(executable, bytes_of(package));
    umask(old_mask);
    ASSERT_TRUE(installed.is_ok()) << installed.message();
    EXPECT_EQ(read_file(executable), package);
    struct stat st {};
    ASSERT_EQ(stat(executable.c_str(), &st), 0);
    // The mask 07777 drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    // A single name also shows that no temporary file stayed behind.
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"zuno-club"});
}

TEST(UpdateService, AFailedInstallLeavesTheFolderAsItWas) {
    TempFolder folder;
    struct Case {
        const char* what;
        std::string executable;
        std::string message;
    };
    // A non-empty folder where the executable should be: the rename over it fails.
    auto occupied = folder.path() + "/occupied";
    std::filesystem::create_directories(occupied + "/zuno-club/inside");
    auto gone = folder.path() + "/gone";
    std::vector<Case> cases{
        {"the path names a folder", occupied + "/zuno-club",
         "cannot put the new version in place of " + occupied + "/zuno-club: Is a directory"},
        {"the folder is gone", gone + "/zuno-club",
         "cannot write the new version into the program's folder " + gone +
             ": No such file or directory"},
    };
    // The superuser may write anywhere: the real shell's test takes that right away instead.
    auto read_only = folder.path() + "/read-only";
    if (geteuid() != 0) {
        std::filesystem::create_directory(read_only);
        write_file(read_only + "/zuno-club", "old program");
        // Mode 0555 still allows listing and reading, which the checks below need, but not
        // creating or renaming entries. It is set after the old program has been written.
        chmod(read_only.c_str(), 0555);
        cases.push_back({"the folder is read-only", read_only + "/zuno-club",
                         "cannot write the new version into the program's folder " + read_only +
                             ": Permission denied"});
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = std::filesystem::path(c.executable).parent_path().string();
        // names_in throws for a missing folder, and in one case the parent does not exist.
        auto before =
            std::filesystem::exists(parent) ? names_in(parent) : std::vector<std::string>{};
        auto installed = zf::install_package(c.executable, bytes_of("new program"));
        ASSERT_FALSE(installed.is_ok());
        EXPECT_EQ(installed.message(), c.message);
        if (std::filesystem::exists(parent)) {
            EXPECT_EQ(names_in(parent), before);
        }
    }
    // names_in looks at one level only, so the contents of the occupied folder are checked
    // separately.
    EXPECT_TRUE(std::filesystem::exists(occupied + "/zuno-club/inside"));
    if (geteuid() != 0) {
        EXPECT_EQ(read_file(read_only + "/zuno-club"), "old program");
        // Write permission is given back so that the folder's contents can be deleted.
        chmod(read_only.c_str(), 0755);
    }
}

TEST(UpdateService, OnlyTheNewFilesOfUnfinishedInstallsAreRemoved) {
    TempFolder folder, elsewhere;
    auto executable = folder.path() + "/zuno-club";
    write_file(executable, "program");
    // Both strings are 32 lower-case hex digits, the form of suffix that is to be removed.
    const std::string hex(32, 'a'), digits = "0123456789abcdef0123456789abcdef";
    for (auto& name : {".zuno-club.update-" + hex, ".zuno-club.update-" + digits})
        write_file(folder.path() + "/" + name, "half a package");
    auto target = elsewhere.path() + "/kept";
    write_file(target, "not ours");
    // Dropping the first digit and adding "0" keeps 32 hex digits, so the link's name matches the
    // pattern without clashing with the file written above.
    std::filesystem::create_symlink(target,
                                    folder.path() + "/.zuno-club.update-" + digits.substr(1) + "0");
    // Each near miss breaks one part of the pattern: another program's name, 31 digits, 33 digits,
    // upper case, a "g", or no leading dot.
    std::vector<std::string> kept{
        ".other.update-" + hex,
        ".zuno-club.update-" + hex.substr(1),
        ".zuno-club.update-" + hex + "0",
        ".zuno-club.update-" + std::string(32, 'A'),
        ".zuno-club.update-" + std::string(31, 'a') + "g",
        "zuno-club",
        "zuno-club.started",
        "zuno-club.update-" + hex,
    };
    // The executable keeps its own text, which is compared after the removal.
    for (auto& name : kept)
        if (name != "zuno-club") write_file(folder.path() + "/" + name, "kept");
    zf::remove_unfinished_packages(executable);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names_in(folder.path()), kept);
    EXPECT_EQ(read_file(executable), "program");
    EXPECT_EQ(read_file(target), "not ours") << "a link is removed, not what it points to";
    zf::remove_unfinished_packages(folder.path() +
                                   "/gone/zuno-club");  // a missing folder is no fault
}

TEST(UpdateService, LibnotifyWithoutASessionBusFails) {
    // The last argument replaces an address that is already set, so the test cannot reach the
    // desktop it runs on. The setting stays for the rest of the process.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zuno-bus", 1);
    auto shown = zf::show_desktop_notification("ZUNO Club", {"ZUNO Club", "text"});
    EXPECT_FALSE(shown.is_ok());
}

}  // namespace
}  // namespace zuno::testing
