// The engine's own menu for a page: the page's text keeps its editing actions, and nothing else
// of the engine's is offered, neither its way back and forth through the window's history nor
// its inspector (the application opens the developer tools where it chooses).

#include <algorithm>
#include <array>

#include "gtk_backend.h"

namespace zf::gtk {
namespace {

constexpr std::array kEditingActions = {
    WEBKIT_CONTEXT_MENU_ACTION_CUT,   WEBKIT_CONTEXT_MENU_ACTION_COPY,
    WEBKIT_CONTEXT_MENU_ACTION_PASTE, WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
    WEBKIT_CONTEXT_MENU_ACTION_DELETE, WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
};

bool editing(WebKitContextMenuItem* item) {
    auto action = webkit_context_menu_item_get_stock_action(item);
    return std::find(kEditingActions.begin(), kEditingActions.end(), action) !=
           kEditingActions.end();
}

}  // namespace

bool keep_editing_actions(WebKitContextMenu* menu) {
    GList* items = g_list_copy(webkit_context_menu_get_items(menu));
    // A separator stays only between two kept groups.
    bool after_kept = false;
    WebKitContextMenuItem* pending_separator = nullptr;
    for (GList* at = items; at; at = at->next) {
        auto* item = WEBKIT_CONTEXT_MENU_ITEM(at->data);
        if (webkit_context_menu_item_is_separator(item)) {
            if (pending_separator || !after_kept) webkit_context_menu_remove(menu, item);
            else pending_separator = item;
        } else if (editing(item)) {
            after_kept = true;
            pending_separator = nullptr;
        } else {
            webkit_context_menu_remove(menu, item);
        }
    }
    if (pending_separator) webkit_context_menu_remove(menu, pending_separator);
    g_list_free(items);
    return webkit_context_menu_get_n_items(menu) > 0;
}

}  // namespace zf::gtk
