/*
 * Resolves the grants against the manifests once and keeps only the outcome: for each full command
 * name, the labels of the windows it is allowed or denied to. In access_authority_new both grant
 * maps take the same path: PermissionResolver expands the permission, covers confirms that it
 * reaches the command, and grant_windows collects the label. GrantAuthority then answers from
 * those two maps alone, so the manifests need not outlive the construction. One bad grant fails
 * the whole construction instead of being skipped.
 */
#include "access_manifest.h"

#include <algorithm>
#include <functional>
#include <set>

namespace zf {
namespace {

// Also the mark by which GrantAuthority::check tells built-in commands from the application's own.
constexpr std::string_view kBuiltinPrefix = "plugin:";
constexpr std::string_view kCoreSetPrefix = "core:";

// "plugin:" + set + "|" + command, where a core set is called by its name after "core:".
std::string bridge_name(std::string_view set, std::string_view command) {
    // "core:event" with "listen" gives "plugin:event|listen", while "shell" with "open" gives
    // "plugin:shell|open".
    if (set.starts_with(kCoreSetPrefix)) set.remove_prefix(kCoreSetPrefix.size());
    return std::string(kBuiltinPrefix) + std::string(set) + "|" + std::string(command);
}

// Used for identifiers only: "write_stdin" gives "write-stdin". The command lists keep the
// underscores, since covers compares them with the command name in the grant.
std::string permission_stem(std::string_view command) {
    std::string stem(command);
    std::replace(stem.begin(), stem.end(), '_', '-');
    return stem;
}

// Both members point into the manifest map, so a value is valid only while that map lives
// unchanged. The set name is carried along because the permission lists bare command names, which
// covers has to qualify.
struct ResolvedPermission {
    std::string_view set;
    const CommandPermission* permission;
};

// Expands a permission identifier into the permissions it stands for: itself, or the members of
// the set it names, followed across manifests. `seen` keeps a set that names itself from looping.
class PermissionResolver {
  public:
    explicit PermissionResolver(const ManifestMap& manifests) : manifests_(manifests) {}

    // Each call starts with a fresh `seen`, so one grant's expansion does not hide permissions
    // from the next. On failure the error names the identifier that was not found, which may be a
    // nested member and not the one asked for.
    Expected<std::vector<ResolvedPermission>> resolve(std::string_view qualified) {
        std::vector<ResolvedPermission> out;
        std::set<std::string, std::less<>> seen;
        if (!add_qualified(qualified, out, seen))
            return Error{"unknown permission " + failed_, ErrorKind::not_found};
        return out;
    }

  private:
    bool add_qualified(std::string_view qualified, std::vector<ResolvedPermission>& out,
                       std::set<std::string, std::less<>>& seen) {
        // Set names contain colons themselves, so the split is at the last one: "core:app:default"
        // is "default" in the set "core:app".
        auto colon = qualified.rfind(':');
        if (colon == std::string_view::npos) return fail(qualified);
        auto manifest = manifests_.find(std::string(qualified.substr(0, colon)));
        if (manifest == manifests_.end()) return fail(qualified);
        return add_local(*manifest, qualified.substr(colon + 1), out, seen);
    }

    bool add_local(const ManifestMap::value_type& manifest, std::string_view identifier,
                   std::vector<ResolvedPermission>& out, std::set<std::string, std::less<>>& seen) {
        const auto& [set, data] = manifest;
        std::string qualified = set + ":" + std::string(identifier);
        // A repeat counts as success, because its permissions are already in `out` or are being
        // added further up the recursion. A permission reached by two routes is thus listed once.
        if (!seen.insert(qualified).second) return true;
        if (auto p = data.permissions.find(std::string(identifier)); p != data.permissions.end()) {
            out.push_back({set, &p->second});
            return true;
        }
        // Reached only when no single permission has this identifier. The default set is then
        // tried before the named sets.
        const PermissionSet* group = nullptr;
        if (data.default_set && data.default_set->identifier == identifier)
            group = &*data.default_set;
        else if (auto s = data.permission_sets.find(std::string(identifier));
                 s != data.permission_sets.end())
            group = &s->second;
        if (!group) return fail(qualified);
        for (const std::string& member : group->permissions) {
            // A member without a colon belongs to the manifest that holds this group, not to the
            // one where the expansion began.
            bool found = member.find(':') == std::string::npos
                             ? add_local(manifest, member, out, seen)
                             : add_qualified(member, out, seen);
            // One missing member fails the whole expansion, so a partial result is not returned to
            // the caller.
            if (!found) return false;
        }
        return true;
    }

    bool fail(std::string_view identifier) {
        failed_ = std::string(identifier);
        return false;
    }

    const ManifestMap& manifests_;
    // Set by fail just before it returns false, and read by resolve for its message.
    std::string failed_;
};

// The member pointer selects the allowed or the denied list, so an allow- permission cannot back
// an entry in the denied map. Names are compared with their set: "core:window:allow-show" covers
// "plugin:window|show" but not "plugin:webview|show".
bool covers(const std::vector<ResolvedPermission>& permissions, std::string_view command,
            std::vector<std::string> CommandPermission::*commands) {
    return std::any_of(permissions.begin(), permissions.end(), [&](const ResolvedPermission& r) {
        const auto& names = r.permission->*commands;
        return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return bridge_name(r.set, name) == command;
        });
    });
}

// Full command name -> labels of the windows its grants name.
using WindowsByCommand = std::map<std::string, std::set<std::string, std::less<>>, std::less<>>;

Expected<WindowsByCommand> grant_windows(
    PermissionResolver& resolver, const std::map<std::string, std::vector<GrantEntry>>& grants,
    std::vector<std::string> CommandPermission::*commands) {
    WindowsByCommand windows;
    for (const auto& [command, entries] : grants) {
        for (const GrantEntry& entry : entries) {
            auto permissions = resolver.resolve(entry.permission);
            if (!permissions.is_ok()) return permissions.failure();
            if (!covers(permissions.value(), command, commands))
                return Error{"permission " + entry.permission + " does not cover " + command,
                             ErrorKind::invalid_argument};
            // A key appears only with its first accepted grant, so a command with an empty entry
            // list gets none. Repeated labels merge in the set.
            windows[command].insert(entry.window);
        }
    }
    return windows;
}

// Labels are compared whole, without patterns. An unknown command and an unlisted window both give
// false.
bool names(const WindowsByCommand& windows, std::string_view command, std::string_view window) {
    auto it = windows.find(command);
    return it != windows.end() && it->second.contains(window);
}

class GrantAuthority final : public AccessAuthority {
  public:
    GrantAuthority(WindowsByCommand allowed, WindowsByCommand denied, bool own_commands)
        : allowed_(std::move(allowed)),
          denied_(std::move(denied)),
          own_commands_under_control_(own_commands) {}

    Status check(std::string_view command, std::string_view window) const override {
        // With the flag off, a name without the prefix passes from every window before either map
        // is consulted.
        if (!command.starts_with(kBuiltinPrefix) && !own_commands_under_control_)
            return Status::ok();
        // Absence from the allowed map is a refusal. If "plugin:shell|open" is granted to "main"
        // alone, the same call from another label ends here.
        if (names(denied_, command, window) || !names(allowed_, command, window))
            return Error{"Command " + std::string(command) + " not allowed by ACL",
                         ErrorKind::refused};
        return Status::ok();
    }

  private:
    WindowsByCommand allowed_;
    WindowsByCommand denied_;
    bool own_commands_under_control_;
};

}  // namespace

CommandSetManifest builtin_command_set(std::span<const std::string_view> commands,
                                       std::span<const std::string_view> default_commands) {
    CommandSetManifest manifest;
    for (std::string_view command : commands) {
        std::string stem = permission_stem(command);
        CommandPermission allow, deny;
        allow.identifier = "allow-" + stem;
        allow.allowed_commands = {std::string(command)};
        deny.identifier = "deny-" + stem;
        deny.denied_commands = {std::string(command)};
        // The key is copied before the permission is moved from, because a map entry constructs
        // its key ahead of its value.
        manifest.permissions.emplace(allow.identifier, std::move(allow));
        manifest.permissions.emplace(deny.identifier, std::move(deny));
    }
    // These names are not checked here. A default command must also be in `commands`, or resolving
    // the default set fails later with an unknown permission.
    PermissionSet defaults{"default", "", {}};
    for (std::string_view command : default_commands)
        defaults.permissions.push_back("allow-" + permission_stem(command));
    manifest.default_set = std::move(defaults);
    return manifest;
}

Expected<std::shared_ptr<const AccessAuthority>> access_authority_new(const ManifestMap& manifests,
                                                                      const AccessGrants& grants) {
    PermissionResolver resolver(manifests);
    auto allowed =
        grant_windows(resolver, grants.allowed_commands, &CommandPermission::allowed_commands);
    if (!allowed.is_ok()) return allowed.failure();
    // Denied grants are validated as strictly as allowed ones: each must name a permission whose
    // denied_commands include the command.
    auto denied =
        grant_windows(resolver, grants.denied_commands, &CommandPermission::denied_commands);
    if (!denied.is_ok()) return denied.failure();
    return std::shared_ptr<const AccessAuthority>(std::make_shared<GrantAuthority>(
        std::move(allowed).value(), std::move(denied).value(), grants.own_commands_under_control));
}

}  // namespace zf
