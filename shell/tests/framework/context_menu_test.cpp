// The engine's menu for a page, as the web view builds it for each kind of spot, after the
// backend has left in it what a user of the console may choose.

#include <gtest/gtest.h>

#include <vector>

#include "gtk/gtk_backend.h"

namespace zf::gtk {
namespace {

// A separator stands as NO_ACTION.
using Actions = std::vector<WebKitContextMenuAction>;
constexpr auto kSeparator = WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION;

// The caller owns the returned menu and must unref it. The items are created with floating
// references, which the menu takes over, so they need no release here.
WebKitContextMenu* menu_of(const Actions& actions) {
    WebKitContextMenu* menu = webkit_context_menu_new();
    for (auto action : actions)
        webkit_context_menu_append(menu, action == kSeparator
                                             ? webkit_context_menu_item_new_separator()
                                             : webkit_context_menu_item_new_from_stock_action(action));
    return menu;
}

// Reads the menu back into the form menu_of takes, so what was offered and what is left can be
// compared as plain vectors, order included.
Actions actions_of(WebKitContextMenu* menu) {
    Actions actions;
    // The list belongs to the menu and must not be freed. An empty menu gives a null list and so
    // an empty vector.
    for (GList* at = webkit_context_menu_get_items(menu); at; at = at->next) {
        auto* item = WEBKIT_CONTEXT_MENU_ITEM(at->data);
        // Separators are told apart first, so that they come back as the same marker menu_of
        // accepts.
        actions.push_back(webkit_context_menu_item_is_separator(item)
                              ? kSeparator
                              : webkit_context_menu_item_get_stock_action(item));
    }
    return actions;
}

// The spot only labels a failure; offered is the menu before filtering, and kept is what must
// remain, in the same order.
struct Case {
    const char* spot;
    Actions offered;
    Actions kept;
};

// Separators survive only between two kept actions. The text field's 11 entries shrink to 7: five
// editing actions, one separator and Select All, while the separators around the emoji entry go
// with it. In the image's menu both separators go, as nothing before them is kept. Copying a link
// or an image does not count as editing, so the link's menu ends up empty.
TEST(ContextMenu, OnlyTheEditingActionsAreOffered) {
    for (const auto& [spot, offered, kept] : {
             Case{"the page",
                  {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
                   WEBKIT_CONTEXT_MENU_ACTION_STOP, WEBKIT_CONTEXT_MENU_ACTION_RELOAD, kSeparator,
                   WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT},
                  {}},
             Case{"a text field",
                  {WEBKIT_CONTEXT_MENU_ACTION_CUT, WEBKIT_CONTEXT_MENU_ACTION_COPY,
                   WEBKIT_CONTEXT_MENU_ACTION_PASTE, WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
                   WEBKIT_CONTEXT_MENU_ACTION_DELETE, kSeparator,
                   WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, kSeparator,
                   WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI, kSeparator,
                   WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT},
                  {WEBKIT_CONTEXT_MENU_ACTION_CUT, WEBKIT_CONTEXT_MENU_ACTION_COPY,
                   WEBKIT_CONTEXT_MENU_ACTION_PASTE, WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
                   WEBKIT_CONTEXT_MENU_ACTION_DELETE, kSeparator,
                   WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL}},
             Case{"selected text",
                  {WEBKIT_CONTEXT_MENU_ACTION_COPY, kSeparator, WEBKIT_CONTEXT_MENU_ACTION_GO_BACK,
                   kSeparator, WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT},
                  {WEBKIT_CONTEXT_MENU_ACTION_COPY}},
             Case{"a link",
                  {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK,
                   WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
                   WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK,
                   WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD, kSeparator,
                   WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT},
                  {}},
             Case{"an image",
                  {WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW,
                   WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
                   WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD, kSeparator, kSeparator,
                   WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL},
                  {WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL}},
         }) {
        SCOPED_TRACE(spot);
        WebKitContextMenu* menu = menu_of(offered);
        // The menu is changed in place, so this call has to come before its actions are read back.
        // The result tells whether anything is left to show: true for selected text, where Copy
        // remains, and false for the bare page.
        EXPECT_EQ(keep_editing_actions(menu), !kept.empty());
        EXPECT_EQ(actions_of(menu), kept);
        // Releases the reference from menu_of, once per case.
        g_object_unref(menu);
    }
}

}  // namespace
}  // namespace zf::gtk
