// The update service's parts on their own: lengths, version order, progress, minisign signatures
// made by the real minisign tool, and libnotify without a notification service.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app_config.h"
#include "plugins/minisign.h"
#include "plugins/notification_plugin.h"
#include "plugins/update_http.h"
#include "plugins/update_manifest.h"
#include "release_fixture.h"
#include "update/update_tasks.h"

namespace zuno::testing {
namespace {

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(UpdateService, ContentLengthIsPlainDecimalWithin64Bits) {
    struct Case {
        const char* value;
        std::optional<std::uint64_t> length;
    };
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
    for (auto [older, newer] :
         {Case{"0.3.1", "0.4.0"}, Case{"0.3.1", "0.3.2"}, Case{"0.9.9", "1.0.0"},
          Case{"0.3.9", "0.3.10"}, Case{"1.0.0-alpha", "1.0.0"},
          Case{"1.0.0-alpha", "1.0.0-alpha.1"}, Case{"1.0.0-alpha.1", "1.0.0-alpha.beta"},
          Case{"1.0.0-2", "1.0.0-10"}, Case{"1.0.0-rc.1", "1.0.0-rc.2"}}) {
        auto a = zf::parse_semver(older), b = zf::parse_semver(newer);
        ASSERT_TRUE(a && b) << older << " " << newer;
        EXPECT_LT(zf::compare_versions(*a, *b), 0) << older << " < " << newer;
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
    for (auto [received, total, percent] :
         {Case{400, 1000, 40}, Case{800, 1000, 80}, Case{1000, 1000, 100}, Case{1, 3, 33},
          Case{2, 3, 66}, Case{0, 1000, 0}, Case{3000, 1000, 255}, Case{2560, 1000, 255},
          Case{2550, 1000, 254} /* 2.55 * 100 is just below 255 in doubles */, Case{0, 0, 0},
          Case{5, 0, 255}})
        EXPECT_EQ(progress_percent(received, total), percent) << received << "/" << total;
}

// The signature file's trusted comment line replaced by `comment`.
std::string with_trusted_comment(const std::string& file, const std::string& comment) {
    auto start = file.find("trusted comment: ", file.find('\n'));
    auto end = file.find('\n', start);
    return file.substr(0, start) + "trusted comment: " + comment + file.substr(end);
}

TEST(UpdateService, MinisignAcceptsOnlyTheTrustedKeysSignatureOfTheData) {
    SigningKey key, other_key;
    auto trusted = zf::parse_minisign_public_key(key.public_key());
    ASSERT_TRUE(trusted) << trusted.error();
    const std::string package = "the package\x01\x02 bytes";

    for (bool legacy : {false, true}) {
        auto signature = base64(key.signature_file(package, legacy));
        auto checked = zf::verify_minisign(bytes_of(package), signature, trusted.value());
        EXPECT_TRUE(checked) << (legacy ? "legacy: " : "hashed: ") << checked.message();
    }

    struct Case {
        const char* what;
        std::string data;
        std::string signature;
    };
    auto good_file = key.signature_file(package);
    for (auto& [what, data, signature] : std::vector<Case>{
             {"other data", package + "!", base64(good_file)},
             {"legacy, other data", "x" + package, base64(key.signature_file(package, true))},
             {"other key", package, base64(other_key.signature_file(package))},
             {"changed trusted comment", package,
              base64(with_trusted_comment(good_file, "timestamp:0\tfile:other"))},
             {"not Base64", package, "not base64!"},
             {"empty", package, ""},
             {"not a signature file", package, base64("hello\nworld\n")},
         }) {
        auto checked = zf::verify_minisign(bytes_of(data), signature, trusted.value());
        EXPECT_FALSE(checked) << what;
    }
}

TEST(UpdateService, PublicKeyMustBeAMinisignEd25519Key) {
    EXPECT_TRUE(zf::parse_minisign_public_key(std::string(config::updater_public_key())))
        << "the release key the program is built with";
    SigningKey key;
    EXPECT_TRUE(zf::parse_minisign_public_key(key.public_key()));

    const std::string key_line(42, 'k');
    for (auto [what, text] : std::vector<std::pair<const char*, std::string>>{
             {"not Base64", "not base64!"},
             {"key line only", base64(base64("Ed" + key_line.substr(2)) + "\n")},
             {"other algorithm", base64("untrusted comment: minisign public key 1\n" +
                                        base64("Xy" + key_line.substr(2)))},
             {"short key", base64("untrusted comment: minisign public key 1\n" +
                                  base64("Ed" + key_line.substr(3)))},
         })
        EXPECT_FALSE(zf::parse_minisign_public_key(text)) << what;
}

TEST(UpdateService, LibnotifyWithoutASessionBusFails) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zuno-bus", 1);
    auto shown = zf::show_with_libnotify("ZUNO Club", {"ZUNO Club", "text"});
    EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace zuno::testing
