// Where a window's page may go, decided by the core for every backend: on the headless backend,
// what the window loads and what reaches the desktop's browser.

#include <gtest/gtest.h>

#include "core/app.h"
#include "headless/headless_backend.h"

namespace zf {
namespace {

struct Case {
    Navigation navigation;
    bool loads;
    bool opened;  // handed to the desktop's browser
};

TEST(Navigation, TheWindowShowsItsOwnContentOnlyAndTheUsersWebLinksGoToTheBrowser) {
    ApplicationContext context;
    context.config.windows = {WindowConfig{}};
    auto owned = std::make_unique<headless::HeadlessBackend>();
    auto* backend = owned.get();
    auto app = std::move(AppBuilder{}).build(std::move(context), std::move(owned));
    ASSERT_TRUE(app.is_ok()) << app.error();

    const Navigation user_link{.url = "http://zuno.club/a", .by_user = true};
    auto with = [](Navigation n, std::string_view url) {
        n.url = url;
        return n;
    };
    for (const auto& [navigation, loads, opened] : {
             Case{{.url = "zuno://localhost/"}, true, false},
             Case{{.url = "zuno://localhost/settings?tab=about"}, true, false},
             Case{with(user_link, "zuno://localhost/stations"), true, false},
             // The window never makes another, not even of its own content.
             Case{{.url = "zuno://localhost/", .new_window = true, .by_user = true}, false, false},
             Case{user_link, false, true},
             Case{with(user_link, "https://docs.zuno.club/?q=1"), false, true},
             Case{with(user_link, "HTTPS://docs.zuno.club/"), false, true},
             Case{{.url = "https://zuno.club/", .new_window = true, .by_user = true}, false, true},
             // A script's navigation or a form's post reaches nothing.
             Case{{.url = "http://zuno.club/a"}, false, false},
             Case{{.url = "https://zuno.club/", .new_window = true}, false, false},
             Case{{.url = "http://zuno.club/post", .by_user = true, .form = true}, false, false},
             Case{{.url = "zuno://localhost/", .by_user = true, .form = true}, true, false},
             // Other schemes and look-alikes of the own origin.
             Case{with(user_link, "about:blank"), false, false},
             Case{with(user_link, "about:srcdoc"), false, false},
             Case{with(user_link, "data:text/html,<p>x"), false, false},
             Case{with(user_link, "file:///etc/passwd"), false, false},
             Case{with(user_link, "javascript:alert(1)"), false, false},
             Case{with(user_link, "mailto:desk@zuno.club"), false, false},
             Case{with(user_link, "zuno://localhost"), false, false},
             Case{with(user_link, "zuno://localhost.evil/"), false, false},
             Case{with(user_link, "zuno://localhost@evil/"), false, false},
             Case{with(user_link, "zuno://localhost:8080/"), false, false},
             Case{with(user_link, "httpx://zuno.club/"), false, false},
             Case{with(user_link, ""), false, false},
         }) {
        SCOPED_TRACE(std::string(navigation.url));
        auto before = backend->opened_uris();
        EXPECT_EQ(backend->navigate("main", navigation), loads);
        if (opened) before.emplace_back(navigation.url);
        EXPECT_EQ(backend->opened_uris(), before);
    }
}

}  // namespace
}  // namespace zf
