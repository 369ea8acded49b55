/*
 * Checks the values create_context() puts together: configuration, package data, the main window,
 * security and updater settings, the icon and the page content, with the version parser tested at
 * the end. Each test creates its own context, so none depends on another. The updater key is
 * decoded by a shell pipeline, so that test needs popen and a base64 program on the machine.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "context/create_context.h"

namespace zuno {
namespace {

// The text stands between single quotes in the shell command, so it must hold none; the Base64
// alphabet has no such character. The pipe is closed by pclose when the pointer goes out of scope.
std::string base64_decode(const std::string& text) {
    std::string cmd = "printf '%s' '" + text + "' | base64 -d";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[256];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe.get())) out.append(buf, n);
    return out;
}

TEST(Context, ConfigurationAndPackageInformation) {
    zf::ApplicationContext c = create_context();
    EXPECT_EQ(c.config.product_name, "ZUNO Club");
    EXPECT_EQ(c.config.version, "0.3.1");
    EXPECT_FALSE(c.config.identifier.empty());
    EXPECT_FALSE(c.config.tray);
    EXPECT_FALSE(c.config.with_global_api);
    EXPECT_EQ(c.config.build.frontend_dist, "../dist");
    EXPECT_EQ(c.config.build.bundle_icons, std::vector<std::string>{"icons/icon.ico"});

    EXPECT_EQ(c.package.name, "ZUNO Club");
    // The two empty strings are the pre-release and build parts, in that order.
    EXPECT_EQ(c.package.version, (zf::SemVer{0, 3, 1, "", ""}));
    EXPECT_EQ(c.package.authors, "ZUNO Team");
    EXPECT_EQ(c.package.description, "ZUNO Club Desktop Application");
    EXPECT_EQ(c.package.package_name, "zuno-club");
}

TEST(Context, MainWindowDiffersFromTheDefaultsOnlyWhereStated) {
    zf::ApplicationContext c = create_context();
    ASSERT_EQ(c.config.windows.size(), 1u);
    const zf::WindowConfig& w = c.config.windows[0];
    zf::WindowConfig expected;     // the framework's defaults ...
    expected.title = "ZUNO Club";  // ... with these four differences
    expected.width = 1200;
    expected.height = 800;
    expected.center = true;
    expected.theme = zf::Theme::Dark;
    // The access grants and the update events both name the window "main". Under another label the
    // page would lose its granted commands and hear no update events.
    EXPECT_EQ(w.label, "main");
    EXPECT_EQ(w.url, "index.html");
    EXPECT_EQ(w.title, expected.title);
    EXPECT_EQ(w.width, expected.width);
    EXPECT_EQ(w.height, expected.height);
    EXPECT_TRUE(w.center);
    EXPECT_FALSE(w.prevent_overflow);
    EXPECT_EQ(w.theme, expected.theme);
    EXPECT_FALSE(w.incognito);
    EXPECT_FALSE(w.use_https_scheme);
    EXPECT_TRUE(w.visible && w.focus && w.resizable && w.decorations && w.javascript);
    EXPECT_FALSE(w.zoom_hotkeys || w.fullscreen || w.transparent || w.always_on_top ||
                 w.skip_taskbar || w.content_protected);
}

TEST(Context, SecuritySettingsAddNothing) {
    const zf::SecuritySettings s = create_context().config.security;
    // No policy is set at all, which agrees with the page being served without a
    // Content-Security-Policy header.
    EXPECT_FALSE(s.csp);
    EXPECT_FALSE(s.dev_csp);
    EXPECT_FALSE(s.headers);
    EXPECT_TRUE(s.capabilities.empty());
    EXPECT_FALSE(s.asset_protocol_enabled);
    EXPECT_TRUE(s.asset_protocol_scope.empty());
    EXPECT_FALSE(s.freeze_prototype);
    EXPECT_FALSE(s.isolation_pattern);
}

TEST(Context, UpdaterSettings) {
    zf::ApplicationContext c = create_context();
    ASSERT_EQ(c.config.plugins.size(), 1u);
    const nlohmann::json& u = c.config.plugins.at("updater");
    ASSERT_EQ(u["endpoints"].size(), 1u);
    std::string endpoint = u["endpoints"][0];
    EXPECT_TRUE(endpoint.starts_with("https://")) << endpoint;
    EXPECT_TRUE(endpoint.ends_with("/club/latest.json")) << endpoint;
    EXPECT_EQ(u["windows"], nlohmann::json({{"installMode", "passive"}}));

    std::string pubkey = u["pubkey"];
    // 152 Base64 characters are 38 groups of four and decode to at most 114 bytes.
    EXPECT_EQ(pubkey.size(), 152u);
    // A minisign public key file: a comment naming the key id, then the key line.
    std::string file = base64_decode(pubkey);
    EXPECT_TRUE(file.starts_with("untrusted comment: minisign public key ")) << file;
    auto newline = file.find('\n');
    ASSERT_NE(newline, std::string::npos);
    std::string key_line = file.substr(newline + 1);
    // The last newline is optional in the file and would otherwise count as a 57th character.
    if (key_line.ends_with("\n")) key_line.pop_back();
    EXPECT_EQ(key_line.size(), 56u);  // Base64 of "Ed", the 8-byte id and the 32-byte key
    // The two letters "Ed" fix the first two Base64 characters as "RW"; the third already depends
    // on the key id. The 42 bytes make 14 groups of three, hence 56 characters without padding.
    EXPECT_TRUE(key_line.starts_with("RW"));
}

TEST(Context, DefaultIconIsReferencedNotCopied) {
    zf::ApplicationContext a = create_context();
    zf::ApplicationContext b = create_context();
    ASSERT_TRUE(a.default_window_icon);
    EXPECT_EQ(a.default_window_icon->width, 32u);
    EXPECT_EQ(a.default_window_icon->height, 32u);
    // 32 by 32 pixels at four bytes each make 4096.
    EXPECT_EQ(a.default_window_icon->rgba.size(), 4096u);
    // Both contexts are alive here, so equal addresses mean that they share one pixel buffer; a
    // copy would have an address of its own.
    EXPECT_EQ(a.default_window_icon->rgba.data(), b.default_window_icon->rgba.data());
}

TEST(Context, ServesThePageAtTheRootWithoutAPolicyHeader) {
    zf::HttpResponse r = create_context().content("zuno://localhost/");
    EXPECT_EQ(r.status, 200);
    for (auto& [name, value] : r.headers) EXPECT_NE(name, "Content-Security-Policy");
    std::string body(r.body.begin(), r.body.end());
    // The tag is left open in the search so that attributes may follow it.
    EXPECT_NE(body.find("<html"), std::string::npos);
}

TEST(SemVer, ParsesAndRejects) {
    EXPECT_EQ(zf::parse_semver("0.3.1"), (zf::SemVer{0, 3, 1, "", ""}));
    EXPECT_EQ(zf::parse_semver("1.2.3-rc.1+b5"), (zf::SemVer{1, 2, 3, "rc.1", "b5"}));
    // The cases are an empty text, too few and too many numbers, a leading zero, a letter for a
    // number, an empty pre-release, an empty build part, a "v" in front and an empty identifier
    // between two dots.
    for (const char* bad :
         {"", "0.3", "0.3.1.0", "01.3.1", "0.3.x", "0.3.1-", "0.3.1+", "v0.3.1", "0.3.1-a..b"})
        EXPECT_FALSE(zf::parse_semver(bad)) << bad;
}

}  // namespace
}  // namespace zuno
