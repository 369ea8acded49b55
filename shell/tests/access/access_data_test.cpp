/*
 * Pins the access data the shell is configured with, then tries it out in the authority that
 * create_context() supplies. The AccessData tests compare the manifests and grants with fixed
 * names and counts; the ContextAccess tests turn the same manifests into bridge names and ask the
 * authority about them. Both halves share the list of granted commands, so a new grant has to be
 * entered there, and a new built-in command changes the totals in both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "access/access_data.h"
#include "context/create_context.h"

namespace zuno {
namespace {

// "plugin:" + set + "|" + command, a core set called by its name after "core:".
std::string bridge_name(std::string set, const std::string& command) {
    // Five characters are the length of "core:", so "core:window" with "close" gives
    // "plugin:window|close", while "shell" stays whole.
    if (set.starts_with("core:")) set.erase(0, 5);
    return "plugin:" + set + "|" + command;
}

std::string refusal(const std::string& command) {
    return "Command " + command + " not allowed by ACL";
}

// Compared as a whole with the keys of the grants, so the names must stand in the order the grants
// are iterated.
const std::vector<std::string> kGranted = {"plugin:event|listen", "plugin:event|unlisten",
                                           "plugin:shell|open"};

TEST(AccessData, FourteenSetsInNameOrder) {
    std::vector<std::string> names;
    for (const auto& [name, manifest] : config::access_manifests()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"core", "core:app", "core:event", "core:image",
                                               "core:menu", "core:path", "core:resources",
                                               "core:tray", "core:webview", "core:window", "dialog",
                                               "notification", "shell", "updater"}));
}

// Per set: its commands, and the size of its default set (none: every command's allow-).
TEST(AccessData, EachSetHasTwoPermissionsPerCommandAndItsDefaultSet) {
    // An empty default_members means that the default set holds the allow- permission of every
    // command in the set.
    struct Shape {
        const char* set;
        std::size_t commands;
        std::optional<std::size_t> default_members;
    };
    constexpr std::nullopt_t every = std::nullopt;
    // "core" is left out because it has no commands of its own; a separate test covers it. The
    // command counts add up to the 189 expected after the loop.
    const Shape shapes[] = {
        {"core:app", 14, 7},      {"core:event", 4, every},    {"core:image", 5, every},
        {"core:menu", 22, every}, {"core:path", 8, every},     {"core:resources", 1, every},
        {"core:tray", 11, every}, {"core:webview", 18, 4},     {"core:window", 76, 26},
        {"dialog", 5, every},     {"notification", 16, every}, {"shell", 5, 1},
        {"updater", 4, every},
    };
    zf::ManifestMap manifests = config::access_manifests();
    std::size_t commands = 0, permissions = 0;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.set);
        const zf::CommandSetManifest& m = manifests.at(shape.set);
        std::vector<std::string> allows;
        for (const auto& [id, p] : m.permissions) {
            EXPECT_EQ(p.identifier, id);
            // A total of one leaves a single command on one of the two sides. The next lines
            // require it on the side the id's prefix names, so an allow- permission cannot carry a
            // denial.
            EXPECT_EQ(p.allowed_commands.size() + p.denied_commands.size(), 1u) << id;
            bool is_allow = id.starts_with("allow-");
            const auto& named = is_allow ? p.allowed_commands : p.denied_commands;
            ASSERT_EQ(named.size(), 1u) << id;
            // Rebuilds the id from the command: "set_title" becomes "set-title" and then
            // "allow-set-title". An id with neither prefix is taken for a deny- one and fails this
            // comparison.
            std::string stem = named[0];
            std::replace(stem.begin(), stem.end(), '_', '-');
            EXPECT_EQ(id, (is_allow ? "allow-" : "deny-") + stem);
            // Each permission must have its opposite. Together with the count of allow- ids this
            // gives two per command, for example 152 for the 76 window commands.
            EXPECT_TRUE(m.permissions.contains((is_allow ? "deny-" : "allow-") + stem)) << id;
            if (is_allow) allows.push_back(id);
        }
        EXPECT_EQ(allows.size(), shape.commands);
        EXPECT_EQ(m.permissions.size(), 2 * shape.commands);

        ASSERT_TRUE(m.default_set);
        EXPECT_EQ(m.default_set->identifier, "default");
        EXPECT_EQ(m.default_set->description, "");
        std::vector<std::string> members = m.default_set->permissions;
        if (shape.default_members) {
            EXPECT_EQ(members.size(), *shape.default_members);
            for (const std::string& member : members)
                EXPECT_TRUE(member.starts_with("allow-") && m.permissions.contains(member))
                    << member;
        } else {
            // The default set may list its members in an order of its own, while the allow- ids
            // were gathered in the map's order. Sorting makes the comparison one of content.
            std::sort(members.begin(), members.end());
            EXPECT_EQ(members, allows);
        }
        EXPECT_TRUE(m.permission_sets.empty());
        EXPECT_FALSE(m.global_scope_schema);
        commands += shape.commands;
        permissions += m.permissions.size();
    }
    EXPECT_EQ(commands, 189u);
    EXPECT_EQ(permissions, 378u);
    EXPECT_EQ(manifests.at("shell").default_set->permissions,
              std::vector<std::string>{"allow-open"});
}

TEST(AccessData, CoreSetGathersTheCoreSetsDefaults) {
    zf::ManifestMap manifests = config::access_manifests();
    const zf::CommandSetManifest& core = manifests.at("core");
    EXPECT_TRUE(core.permissions.empty());
    ASSERT_TRUE(core.default_set);
    // The members are full names of other manifests' default sets. The dialog, notification, shell
    // and updater sets are not among them, so a grant of core:default does not reach those.
    EXPECT_EQ(core.default_set->permissions,
              (std::vector<std::string>{
                  "core:app:default", "core:event:default", "core:image:default",
                  "core:menu:default", "core:path:default", "core:resources:default",
                  "core:tray:default", "core:webview:default", "core:window:default"}));
}

TEST(AccessData, GrantsAdmitThreeCommandsFromMainOnly) {
    zf::AccessGrants grants = config::access_grants();
    std::vector<std::string> allowed;
    for (const auto& [command, entries] : grants.allowed_commands) {
        allowed.push_back(command);
        // A second entry would admit the command from a further window or through a further
        // permission.
        ASSERT_EQ(entries.size(), 1u) << command;
        EXPECT_EQ(entries[0].window, "main");
    }
    EXPECT_EQ(allowed, kGranted);
    EXPECT_TRUE(grants.denied_commands.empty());
    EXPECT_TRUE(grants.command_scopes.empty());
    EXPECT_TRUE(grants.global_scopes.empty());
    // With this switch off, the shell's own plain-named commands pass without a grant, which the
    // last test here relies on.
    EXPECT_FALSE(grants.own_commands_under_control);
}

// gtest makes a new fixture object for each test, so each one gets the authority of a newly
// created context. The shared pointer keeps it alive after the temporary context is gone.
class ContextAccess : public ::testing::Test {
  protected:
    std::shared_ptr<const zf::AccessAuthority> access = create_context().access;
};

TEST_F(ContextAccess, GrantedCommandsPassFromMainAndNoOtherWindow) {
    ASSERT_TRUE(access);
    for (const std::string& command : kGranted) {
        EXPECT_TRUE(access->check(command, "main").is_ok()) << command;
        // The label must match whole and in letter case; an empty label is no wildcard.
        for (const char* window : {"other", "Main", ""}) {
            zf::Status s = access->check(command, window);
            ASSERT_FALSE(s.is_ok()) << command << " from " << window;
            EXPECT_EQ(s.message(), refusal(command));
        }
    }
}

// Among them plugin:event|emit, and the dialog and notification calls that stand in for the
// browser's alert, confirm and notification interface.
TEST_F(ContextAccess, EveryOtherBuiltInCommandIsRefusedFromMain) {
    ASSERT_TRUE(access);
    std::size_t refused = 0;
    for (const auto& [set, manifest] : config::access_manifests()) {
        for (const auto& [id, permission] : manifest.permissions) {
            // The deny- permissions list nothing here, so each command comes up once, through its
            // allow- permission.
            for (const std::string& command : permission.allowed_commands) {
                std::string name = bridge_name(set, command);
                if (std::find(kGranted.begin(), kGranted.end(), name) != kGranted.end()) continue;
                zf::Status s = access->check(name, "main");
                ASSERT_FALSE(s.is_ok()) << name;
                EXPECT_EQ(s.message(), refusal(name));
                ++refused;
            }
        }
    }
    // Guards against a loop that passes by visiting too little. 186 also proves that all three
    // granted names were met among the built-in commands; one that matched none would leave the
    // count higher.
    EXPECT_EQ(refused, 189u - 3u);
}

TEST_F(ContextAccess, ShellsOwnCommandsAreOutsideTheCheck) {
    ASSERT_TRUE(access);
    EXPECT_TRUE(access->check("start_service", "main").is_ok());
    // No command needs to exist under this name: the authority judges only names that fall under
    // its control.
    EXPECT_TRUE(access->check("not_a_shell_command", "main").is_ok());
}

}  // namespace
}  // namespace zuno
