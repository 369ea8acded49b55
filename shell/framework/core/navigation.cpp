#include "navigation.h"

#include <algorithm>
#include <cctype>

#include "context.h"

namespace zf {

bool own_content_url(std::string_view url) {
    return url.starts_with(kContentOrigin) && url.substr(kContentOrigin.size()).starts_with('/');
}

std::string url_scheme(std::string_view url) {
    auto colon = url.find(':');
    std::string scheme(url.substr(0, colon == std::string_view::npos ? 0 : colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

// A script of the page never starts the desktop's browser, so markup that got into the page
// cannot open windows of its own choosing; the window itself never creates another.
NavigationVerdict decide_navigation(const Navigation& navigation) {
    if (own_content_url(navigation.url))
        return navigation.new_window ? NavigationVerdict::drop : NavigationVerdict::load;
    auto scheme = url_scheme(navigation.url);
    if ((scheme == "http" || scheme == "https") && navigation.by_user && !navigation.form)
        return NavigationVerdict::open_in_browser;
    return NavigationVerdict::drop;
}

}  // namespace zf
