/*
 * Builds the permission manifests of the built-in command sets from one static table of set and
 * command names. access_manifests hands the rows to zf::builtin_command_set, which makes an allow-
 * and a deny- permission for each command, while core_manifest walks the same table to tie the
 * "core:" rows together under the single name "core". The table holds views of string literals, so
 * it owns no text and can be shared by both walks. A command that no row lists cannot be granted,
 * because no permission in these manifests would cover it.
 */
#include <vector>

#include "access/access_data.h"

namespace zuno::config {
namespace {

// A built-in set's commands; the allow- permissions of the first list form its default set.
struct BuiltinSet {
    // Becomes the key in the manifest map. A grant repeats it before the last colon, so
    // "core:event" here has to match "core:event:allow-listen" letter for letter.
    std::string_view name;
    // Written with underscores, as in the bridge name; only the permission made from it uses
    // hyphens, so "emit_to" yields "allow-emit-to".
    std::vector<std::string_view> default_commands;
    // These get permissions too but stay out of the default set: "shell:default" covers open,
    // while execute needs "shell:allow-execute". A row with a single list leaves this empty, which
    // makes all its commands default ones.
    std::vector<std::string_view> other_commands = {};
};

// The table is built on the first call and then lives until the program ends, so the returned
// reference stays valid.
const std::vector<BuiltinSet>& builtin_sets() {
    // Row order decides the member order of the "core" default set. The map made by
    // access_manifests sorts by name and does not depend on it.
    static const std::vector<BuiltinSet> sets = {
        {"core:app",
         {"name", "version", "identifier", "framework_version", "bundle_kind", "register_listener",
          "unregister_listener"},
         {"default_window_icon", "show", "hide", "set_theme", "set_dock_visibility",
          "data_store_ids", "remove_data_store"}},
        {"core:event", {"listen", "unlisten", "emit", "emit_to"}},
        {"core:image", {"new", "from_bytes", "from_path", "rgba", "size"}},
        {"core:menu",
         {"new",
          "append",
          "prepend",
          "insert",
          "remove",
          "remove_at",
          "items",
          "get",
          "popup",
          "create_default",
          "set_as_app_menu",
          "set_as_window_menu",
          "text",
          "set_text",
          "is_enabled",
          "set_enabled",
          "set_accelerator",
          "is_checked",
          "set_checked",
          "set_icon",
          "set_as_help_menu",
          "set_as_window_list_menu"}},
        {"core:path",
         {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename",
          "is_absolute"}},
        {"core:resources", {"close"}},
        {"core:tray",
         {"new", "by_id", "remove", "set_icon", "set_menu", "set_tooltip", "set_title",
          "set_visible", "set_icon_template", "set_menu_on_left_click", "set_icon_folder"}},
        {"core:webview",
         {"webviews", "webview_position", "webview_size", "toggle_devtools"},
         {"create_webview", "create_webview_window", "close", "set_size", "set_position",
          "set_focus", "set_zoom", "show", "hide", "reparent", "set_auto_resize",
          "set_background_color", "clear_browsing_data", "print"}},
        {"core:window",
         {"windows",
          "scale_factor",
          "inner_position",
          "outer_position",
          "inner_size",
          "outer_size",
          "is_fullscreen",
          "is_minimized",
          "is_maximized",
          "is_focused",
          "is_decorated",
          "is_resizable",
          "is_maximizable",
          "is_minimizable",
          "is_closable",
          "is_visible",
          "is_enabled",
          "title",
          "current_monitor",
          "primary_monitor",
          "monitor_from_point",
          "available_monitors",
          "cursor_position",
          "theme",
          "is_always_on_top",
          "toggle_maximize"},
         {"create",
          "center",
          "request_user_attention",
          "set_enabled",
          "set_resizable",
          "set_maximizable",
          "set_minimizable",
          "set_closable",
          "set_title",
          "maximize",
          "unmaximize",
          "minimize",
          "unminimize",
          "show",
          "hide",
          "close",
          "destroy",
          "set_decorations",
          "set_shadow",
          "set_effects",
          "set_always_on_top",
          "set_always_on_bottom",
          "set_content_protected",
          "set_size",
          "set_min_size",
          "set_max_size",
          "set_size_constraints",
          "set_position",
          "set_fullscreen",
          "set_focus",
          "set_skip_taskbar",
          "set_cursor_grab",
          "set_cursor_visible",
          "set_cursor_icon",
          "set_cursor_position",
          "set_ignore_cursor_events",
          "start_dragging",
          "start_resize_dragging",
          "set_progress_bar",
          "set_badge_count",
          "set_badge_label",
          "set_overlay_icon",
          "set_icon",
          "set_visible_on_all_workspaces",
          "set_title_bar_style",
          "set_theme",
          "set_background_color",
          "set_opacity",
          "set_focusable",
          "set_size_increments"}},
        {"dialog", {"open", "save", "message", "ask", "confirm"}},
        {"notification",
         {"notify", "request_permission", "is_permission_granted", "register_action_types",
          "register_listener", "unregister_listener", "cancel", "cancel_all", "pending", "active",
          "remove_active", "remove_all_active", "create_channel", "delete_channel", "list_channels",
          "schedule"}},
        {"shell", {"open"}, {"execute", "spawn", "write_stdin", "kill"}},
        {"updater", {"check", "download", "install", "download_and_install"}},
    };
    return sets;
}

// "core" offers no commands of its own; its default set gathers the core sets' default sets.
zf::CommandSetManifest core_manifest() {
    // The members are qualified names, which the resolver follows into other manifests:
    // "core:event:default" leads to the default set of "core:event" and from there to its four
    // allow- permissions.
    zf::PermissionSet defaults{"default", "", {}};
    // The colon is part of the test. Rows such as "dialog" and "shell" therefore stay outside
    // "core:default" and have to be granted under their own names.
    for (const BuiltinSet& set : builtin_sets())
        if (set.name.starts_with("core:"))
            defaults.permissions.push_back(std::string(set.name) + ":default");
    // Without permissions of its own, this manifest resolves "core:default" but not
    // "core:allow-listen", which is found only under "core:event".
    zf::CommandSetManifest core;
    core.default_set = std::move(defaults);
    return core;
}

}  // namespace

zf::ManifestMap access_manifests() {
    zf::ManifestMap manifests;
    // No row is itself called "core", so this entry does not collide with the ones added below.
    manifests.emplace("core", core_manifest());
    for (const BuiltinSet& set : builtin_sets()) {
        // The row keeps its two lists apart, but the permissions are made from one complete list.
        // Joining them in a copy leaves the shared table unchanged.
        std::vector<std::string_view> commands = set.default_commands;
        commands.insert(commands.end(), set.other_commands.begin(), set.other_commands.end());
        // The default commands are passed a second time, as a subset of the first list. emplace
        // keeps an existing entry, so set names in the table must be unique for each row to count.
        manifests.emplace(set.name, zf::builtin_command_set(commands, set.default_commands));
    }
    return manifests;
}

}  // namespace zuno::config
