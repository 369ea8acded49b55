/*
 * Builds access authorities from a small set of manifests held in memory and checks what they
 * admit, refuse or reject. Each test passes manifests and grants to access_authority_new, then
 * asks the result about a command and a window label. Faults in the grants show when the authority
 * is built, as an error naming the permission; refusals show only at check(), as a status with one
 * fixed wording. The fixture manifests are returned by value, so a test can alter its own copy
 * before building.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/access_manifest.h"

namespace zf {
namespace {

// Two small sets in the shape of the built-in ones, with a gathering set in "core".
ManifestMap fixture_manifests() {
    // "set_title" has an underscore, so tests can tell the command's name from the hyphenated
    // permission id. "title" is the window set's only default: a grant through a default set can
    // cover it but not "close".
    constexpr std::array<std::string_view, 3> window_commands = {"set_title", "close", "title"};
    constexpr std::array<std::string_view, 1> window_defaults = {"title"};
    constexpr std::array<std::string_view, 2> shell_commands = {"open", "execute"};
    ManifestMap manifests;
    manifests.emplace("core:window", builtin_command_set(window_commands, window_defaults));
    manifests.emplace("shell", builtin_command_set(shell_commands, {}));
    // The braces hold the identifier, the description and the members. Inside a set a member may
    // go without its manifest's name: "allow-open" here means the one in "shell".
    manifests["shell"].permission_sets["links"] = {"links", "", {"allow-open"}};
    // "core" has no permissions of its own, only a default set that points into another manifest.
    // Reaching a command from it takes two steps: core:default, then core:window:default, then
    // allow-title.
    manifests["core"].default_set = PermissionSet{"default", "", {"core:window:default"}};
    return manifests;
}

// Grants one command through a single entry. The entry is written window first and permission
// second, the reverse of the parameters; both are strings, so a swap would still compile.
AccessGrants allow(std::string command, std::string permission, std::string window = "main") {
    AccessGrants grants;
    grants.allowed_commands[std::move(command)] = {{std::move(window), std::move(permission)}};
    return grants;
}

// EXPECT_TRUE is used because gtest's ASSERT macros return nothing and cannot stand in a function
// with a result. A failed build is recorded and gives a null pointer, so a caller should assert on
// the pointer before using it.
std::shared_ptr<const AccessAuthority> build(const AccessGrants& grants) {
    auto authority = access_authority_new(fixture_manifests(), grants);
    EXPECT_TRUE(authority.is_ok()) << authority.error();
    return authority.is_ok() ? authority.value() : nullptr;
}

// The wording is the same whether the window is wrong, no grant exists or a denial applies. The
// command is repeated exactly as it was passed, a trailing space included.
std::string refusal(std::string_view command) {
    return "Command " + std::string(command) + " not allowed by ACL";
}

TEST(BuiltinCommandSet, TwoPermissionsPerCommandWithHyphenatedStems) {
    constexpr std::array<std::string_view, 2> commands = {"set_title", "is_always_on_top"};
    constexpr std::array<std::string_view, 1> defaults = {"is_always_on_top"};
    CommandSetManifest m = builtin_command_set(commands, defaults);

    // The ids are compared in the order the map yields them, so the expected list has to be
    // alphabetical: both allow- ids come before the deny- ones.
    std::vector<std::string> ids;
    for (const auto& [id, p] : m.permissions) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"allow-is-always-on-top", "allow-set-title",
                                             "deny-is-always-on-top", "deny-set-title"}));
    const CommandPermission& allow = m.permissions.at("allow-set-title");
    EXPECT_EQ(allow.identifier, "allow-set-title");
    // Only the id is hyphenated. The command inside keeps its underscore, as that is the name a
    // call arrives with.
    EXPECT_EQ(allow.allowed_commands, std::vector<std::string>{"set_title"});
    EXPECT_TRUE(allow.denied_commands.empty());
    const CommandPermission& deny = m.permissions.at("deny-set-title");
    EXPECT_TRUE(deny.allowed_commands.empty());
    EXPECT_EQ(deny.denied_commands, std::vector<std::string>{"set_title"});
    // One optional field being set makes the whole expression true, so this line covers all five
    // at once.
    EXPECT_FALSE(allow.description || allow.allowed_scope || allow.denied_scope ||
                 allow.platforms || allow.version);

    ASSERT_TRUE(m.default_set);
    EXPECT_EQ(m.default_set->identifier, "default");
    EXPECT_EQ(m.default_set->description, "");
    // Defaults are passed in as command names and come out as permission ids: "is_always_on_top"
    // becomes "allow-is-always-on-top".
    EXPECT_EQ(m.default_set->permissions, std::vector<std::string>{"allow-is-always-on-top"});
    EXPECT_TRUE(m.permission_sets.empty());
    EXPECT_FALSE(m.global_scope_schema);
}

// A grant admits its command from its window only, and the name must match whole.
TEST(AccessAuthority, GrantAdmitsExactlyItsCommandFromItsWindow) {
    auto authority = build(allow("plugin:window|set_title", "core:window:allow-set-title"));
    ASSERT_TRUE(authority);
    EXPECT_TRUE(authority->check("plugin:window|set_title", "main").is_ok());

    struct Refused {
        std::string_view command, window;
    };
    // Each case departs from the granted call in one respect: another window, another letter case,
    // an empty label, a trailing space, a hyphen for the underscore, "core:" left in the name,
    // another command, another set.
    for (auto [command, window] :
         {Refused{"plugin:window|set_title", "other"}, Refused{"plugin:window|set_title", "Main"},
          Refused{"plugin:window|set_title", ""}, Refused{"plugin:window|set_title ", "main"},
          Refused{"plugin:window|set-title", "main"},
          Refused{"plugin:core:window|set_title", "main"}, Refused{"plugin:window|close", "main"},
          Refused{"plugin:shell|open", "main"}}) {
        Status s = authority->check(command, window);
        ASSERT_FALSE(s.is_ok()) << command << " from " << window;
        EXPECT_EQ(s.message(), refusal(command));
    }
}

TEST(AccessAuthority, DeniedEntryBeatsAnAllowedOne) {
    AccessGrants grants = allow("plugin:window|close", "core:window:allow-close");
    // The second window gets the same permission but no denial. The last check of this test then
    // shows that a denial counts for its own window and does not close the command everywhere.
    grants.allowed_commands["plugin:window|close"].push_back({"second", "core:window:allow-close"});
    // A denial has to name a deny- permission. An allow- one does not cover the command on this
    // side and would make the build fail.
    grants.denied_commands["plugin:window|close"] = {{"main", "core:window:deny-close"}};
    auto authority = build(grants);
    ASSERT_TRUE(authority);
    Status s = authority->check("plugin:window|close", "main");
    ASSERT_FALSE(s.is_ok());
    EXPECT_EQ(s.message(), refusal("plugin:window|close"));
    EXPECT_TRUE(authority->check("plugin:window|close", "second").is_ok());
}

// A refusal is told from a faulty set of grants by its kind, not by its text.
TEST(AccessAuthority, RefusalsAndFaultyGrantsHaveTheirKinds) {
    auto authority = build(allow("plugin:window|close", "core:window:allow-close"));
    ASSERT_TRUE(authority);
    Status refused = authority->check("plugin:window|close", "other");
    ASSERT_FALSE(refused.is_ok());
    EXPECT_EQ(refused.failure().kind, ErrorKind::refused);

    // The first permission is misspelt and exists nowhere. The second exists but allows another
    // command than the one it is granted for, which counts as a bad argument and not as a missing
    // name.
    const std::pair<const char*, ErrorKind> cases[] = {
        {"shell:allow-opne", ErrorKind::not_found},
        {"shell:allow-execute", ErrorKind::invalid_argument},
    };
    for (const auto& [permission, kind] : cases) {
        // Called directly because build() would record a test failure for the very error that is
        // expected here.
        auto built =
            access_authority_new(fixture_manifests(), allow("plugin:shell|open", permission));
        ASSERT_FALSE(built.is_ok()) << permission;
        EXPECT_EQ(built.failure().kind, kind) << permission;
    }
}

// Plain names are the application's own commands: outside the check unless put under it.
TEST(AccessAuthority, OwnCommandsNeedNoGrantUnlessUnderControl) {
    AccessGrants grants;
    EXPECT_TRUE(build(grants)->check("start_service", "main").is_ok());
    // A plain name passes even when no such command exists and whatever the window: the check does
    // not look at which commands the application has.
    EXPECT_TRUE(build(grants)->check("no_such_command", "other").is_ok());

    // Only the switch changes and the grants stay empty, so the refusal below comes from the
    // switch alone.
    grants.own_commands_under_control = true;
    Status s = build(grants)->check("start_service", "main");
    ASSERT_FALSE(s.is_ok());
    EXPECT_EQ(s.message(), refusal("start_service"));
}

// A grant may be written in a set, also one reached through another manifest's set.
TEST(AccessAuthority, GrantWrittenInAPermissionSetResolvesThroughIt) {
    // The three grants go through a default set that names another default set, a default set
    // directly, and a set with a name of its own.
    for (auto [command, permission] : {std::pair{"plugin:window|title", "core:default"},
                                       std::pair{"plugin:window|title", "core:window:default"},
                                       std::pair{"plugin:shell|open", "shell:links"}}) {
        auto authority = access_authority_new(fixture_manifests(), allow(command, permission));
        ASSERT_TRUE(authority.is_ok()) << permission << ": " << authority.error();
        EXPECT_TRUE(authority.value()->check(command, "main").is_ok()) << permission;
    }
}

TEST(AccessAuthority, BuildFailsOnAnUnknownOrNonCoveringPermission) {
    struct Case {
        const char* command;
        const char* permission;
        const char* error;
    };
    // The unknown names cover a misspelt permission, a missing manifest name, a misspelt manifest
    // name and a stray colon at the end. "allow-open" alone is valid as a member of a set but not
    // in a grant. The core:default case fails because that set leads only to "title", never to
    // "close".
    for (const Case& c : {
             Case{"plugin:shell|open", "shell:allow-opne", "unknown permission shell:allow-opne"},
             Case{"plugin:shell|open", "allow-open", "unknown permission allow-open"},
             Case{"plugin:shell|open", "shel:allow-open", "unknown permission shel:allow-open"},
             Case{"plugin:shell|open", "shell:default:", "unknown permission shell:default:"},
             Case{"plugin:shell|open", "shell:allow-execute",
                  "permission shell:allow-execute does not cover plugin:shell|open"},
             // A deny- permission names the command but does not allow it.
             Case{"plugin:shell|open", "shell:deny-open",
                  "permission shell:deny-open does not cover plugin:shell|open"},
             // The set's name is "core:window"; on the bridge it is called "window".
             Case{"plugin:core:window|close", "core:window:allow-close",
                  "permission core:window:allow-close does not cover plugin:core:window|close"},
             Case{"plugin:window|close", "core:default",
                  "permission core:default does not cover plugin:window|close"},
         }) {
        auto authority = access_authority_new(fixture_manifests(), allow(c.command, c.permission));
        ASSERT_FALSE(authority.is_ok()) << c.permission;
        EXPECT_EQ(authority.error(), c.error);
    }

    // The same rule on the denying side. No allowed entry is present, so the error can only come
    // from the denied one.
    AccessGrants denied;
    denied.denied_commands["plugin:shell|open"] = {{"main", "shell:allow-open"}};
    auto authority = access_authority_new(fixture_manifests(), denied);
    ASSERT_FALSE(authority.is_ok());
    EXPECT_EQ(authority.error(), "permission shell:allow-open does not cover plugin:shell|open");
}

TEST(AccessAuthority, UnknownMemberOfASetFailsTheBuild) {
    ManifestMap manifests = fixture_manifests();
    // The fixture has no "core:tray". The set still covers the granted "title" through its first
    // member, yet the build must fail: one good member does not excuse an unknown one.
    manifests["core"].default_set->permissions.push_back("core:tray:default");
    auto authority = access_authority_new(manifests, allow("plugin:window|title", "core:default"));
    ASSERT_FALSE(authority.is_ok());
    EXPECT_EQ(authority.error(), "unknown permission core:tray:default");
}

// Sets that name each other are followed once, not forever.
TEST(AccessAuthority, SetsThatNameEachOtherResolve) {
    ManifestMap manifests = fixture_manifests();
    manifests["shell"].permission_sets["links"].permissions.push_back("core:all");
    // This closes the loop: shell:links names core:all, which names shell:links again. The granted
    // "title" is reached only through core:all and core:default, so the resolver must leave the
    // loop and still follow the other member.
    manifests["core"].permission_sets["all"] = {"all", "", {"shell:links", "core:default"}};
    auto authority = access_authority_new(manifests, allow("plugin:window|title", "shell:links"));
    ASSERT_TRUE(authority.is_ok()) << authority.error();
    EXPECT_TRUE(authority.value()->check("plugin:window|title", "main").is_ok());
}

}  // namespace
}  // namespace zf
