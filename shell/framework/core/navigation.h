#pragma once
// Where a window's page may go. A window shows the application's own content only: the page's
// own origin loads in it, a web address the user chose goes to the desktop's browser, and
// everything else stays where it was. A frame of the page is decided as the page itself: a
// backend cannot always tell the two apart, and no frame of the content's own origin passes the
// page's content policy, so no frame gets a document of its own.

#include <string>
#include <string_view>

namespace zf {

// One request of a window's page to show another document.
struct Navigation {
    std::string_view url;
    // The page asked for another browsing context (a link's target, window.open).
    bool new_window = false;
    // The user's own click or key started it, not a script of the page.
    bool by_user = false;
    // A form's submission: its body could not follow it to another program.
    bool form = false;
};

enum class NavigationVerdict { load, open_in_browser, drop };

NavigationVerdict decide_navigation(const Navigation& navigation);

// Whether `url` is a document of the application's own content.
bool own_content_url(std::string_view url);

// The scheme of `url` in lower case; empty when it has none.
std::string url_scheme(std::string_view url);

}  // namespace zf
