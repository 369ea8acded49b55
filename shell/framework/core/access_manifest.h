#pragma once
// The data the access-control layer is built from: the permission manifests of the built-in
// command sets, which name every permission a grant may be written in, and the grants, which
// say which built-in commands the page of which window may call.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "access_control.h"
#include "result.h"

namespace zf {

// A named group of permissions. A member is a permission or set of the same manifest
// ("allow-open", "default"), or of another one, qualified by its set name ("core:app:default").
struct PermissionSet {
    std::string identifier;
    std::string description;
    std::vector<std::string> permissions;
};

struct CommandPermission {
    std::string identifier;
    std::vector<std::string> allowed_commands;  // command names within the set
    std::vector<std::string> denied_commands;
    std::optional<std::string> description;
    std::optional<std::vector<nlohmann::json>> allowed_scope;
    std::optional<std::vector<nlohmann::json>> denied_scope;
    std::optional<std::vector<std::string>> platforms;  // absent: every platform
    std::optional<std::uint32_t> version;
};

struct CommandSetManifest {
    std::optional<PermissionSet> default_set;
    std::map<std::string, CommandPermission> permissions;
    std::map<std::string, PermissionSet> permission_sets;
    std::optional<nlohmann::json> global_scope_schema;
};

// Set name ("core:window", "shell" ...) -> its manifest.
using ManifestMap = std::map<std::string, CommandSetManifest>;

// Admits (or, in the denied map, refuses) the calls of one window. `permission` is the qualified
// identifier the grant is written in ("shell:allow-open"); it must cover the granted command.
struct GrantEntry {
    std::string window;
    std::string permission;
};

struct AccessGrants {
    // Full bridge command name ("plugin:shell|open") -> its grants.
    std::map<std::string, std::vector<GrantEntry>> allowed_commands;
    // Same shape; an entry here refuses the call even when an allowed entry admits it.
    std::map<std::string, std::vector<GrantEntry>> denied_commands;
    // Values a command may read to narrow what it does; the check itself does not consult them.
    std::map<std::string, std::vector<nlohmann::json>> command_scopes;  // full command name ->
    std::map<std::string, std::vector<nlohmann::json>> global_scopes;   // set name ->
    // When set, the application's own (plain-named) commands need grants as well.
    bool own_commands_under_control = false;
};

// The manifest of a built-in set: for each command C an "allow-" and a "deny-" permission whose
// stem is C with underscores written as hyphens; the default set holds the allow- permissions of
// `default_commands`, in their order.
CommandSetManifest builtin_command_set(std::span<const std::string_view> commands,
                                       std::span<const std::string_view> default_commands);

// Fails when a grant names a permission the manifests do not hold, or one that does not cover
// the granted command.
Expected<std::shared_ptr<const AccessAuthority>> access_authority_new(const ManifestMap& manifests,
                                                                      const AccessGrants& grants);

}  // namespace zf
