"""A signed-in administrator goes through every page of the side menu in the real program.

At the window's own size (1200 x 800) the whole menu, down to "Настройки", is in sight without
scrolling it. There and at the narrowest width that keeps the menu open (992 x 700, where the menu
scrolls by itself), every item is clicked through WebDriver with the page scrolled to its foot: the
item must be reachable without scrolling the page and covered by nothing (the collapse trigger lies at
the menu's foot), the header and the menu must stay in view, and the page the click opens must
start at its top and be no wider than the window. A screenshot of each page is kept in the test's
output folder for a human to look at.

ctest runs this file in a network of its own (`unshare -n`): the console is built to talk to the
club server on port 8001, which is then this test's stand-in alone.
"""

import os
import unittest

from harness import ShellTestCase, wait_until
from stand_in import bring_up_loopback, start_stand_in
from webdriver import start_driven_shell

# The side menu's items, top to bottom: route and Russian label.
MENU = [
    ("/", "Дашборд"),
    ("/stations", "Станции"),
    ("/sessions", "Сессии"),
    ("/players", "Игроки"),
    ("/bar", "Бар"),
    ("/reservations", "Бронирования"),
    ("/tariffs", "Тарифы"),
    ("/pc-groups", "Группы ПК"),
    ("/games", "Игры"),
    ("/memberships", "Подписки"),
    ("/analytics", "Аналитика"),
    ("/cash", "Касса"),
    ("/settings", "Настройки"),
]

# Runs in the page: scrolls the page to its foot, then brings the menu item with the given route
# into view the way a user's wheel over the menu would, and reports what that took.
REACH_ITEM = """
const [route] = arguments;
const page = document.scrollingElement;
page.scrollTop = page.scrollHeight;
const pageTop = page.scrollTop;
// An entry the menu has not yet named is still being drawn, which a loaded machine can catch.
const items = [...document.querySelectorAll('.ant-layout-sider li.ant-menu-item[data-menu-id]')];
const item = items.find((li) => li.getAttribute('data-menu-id').endsWith('-' + route));
// The label without the badge that may follow it.
const label = (li) => [...li.querySelector('.ant-menu-title-content').childNodes]
  .filter((node) => !(node.classList && node.classList.contains('ant-badge')))
  .map((node) => node.textContent).join('');
if (!item) return {found: false, labels: items.map(label)};
item.scrollIntoView({block: 'nearest'});
const box = item.getBoundingClientRect();
const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
return {
  found: true,
  label: label(item),
  pageTop,
  pageMoved: page.scrollTop !== pageTop,
  inWindow: box.top >= 0 && box.bottom <= innerHeight,
  covered: !item.contains(hit) && (hit ? hit.getAttribute('class') : 'nothing'),
  headerTop: document.querySelector('.ant-layout-header').getBoundingClientRect().top,
  menuTop: document.querySelector('.ant-layout-sider-children > *').getBoundingClientRect().top,
  // For the report of a failure: what the page and the menu measure.
  sizes: {
    page: [page.scrollWidth, page.scrollHeight],
    window: [innerWidth, innerHeight],
    menu: document.querySelector('.ant-layout-sider-children > *').getBoundingClientRect().height,
  },
};
"""

# Runs in the page: whether the whole menu, its last item ("Настройки") included, is in sight as the
# frame first draws, without anything scrolled: the menus' own pane, the page, the item above the
# collapse trigger and covered by nothing.
WHOLE_MENU_IN_SIGHT = """
const item = [...document.querySelectorAll('.ant-layout-sider li.ant-menu-item[data-menu-id]')]
  .find((li) => li.getAttribute('data-menu-id').endsWith('-/settings'));
if (!item) return null;  // the menu has not named its items yet
const pane = document.querySelector('.ant-layout-sider-children > :last-child');
const trigger = document.querySelector('.ant-layout-sider-trigger');
const box = item.getBoundingClientRect();
const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
return {
  label: item.textContent,
  paneScrolled: pane.scrollTop,
  paneScrolls: pane.scrollHeight > pane.clientHeight,
  pageScrolled: document.scrollingElement.scrollTop,
  aboveTrigger: box.bottom <= trigger.getBoundingClientRect().top,
  covered: !item.contains(hit) && (hit ? hit.getAttribute('class') : 'nothing'),
  // For the report of a failure: what the menu and the window measure.
  sizes: {pane: [pane.clientHeight, pane.scrollHeight], item: [box.top, box.bottom], window: innerHeight},
};
"""

# Runs in the page: where the page stands once a click has opened it, and whether it has settled
# (its script loaded, nothing loading, no change of look under way).
PAGE_STATE = """
const main = document.querySelector('main.ant-layout-content');
const selected = document.querySelector('.ant-layout-sider li.ant-menu-item-selected');
return {
  path: location.pathname,
  selected: selected ? selected.getAttribute('data-menu-id') : '',
  settled: !!main && main.childElementCount > 0
    && !main.querySelector('.ant-spin-spinning, .ant-skeleton-active')
    // Fades and slides at an end, for the picture: what runs for ever (a busy dot) does not count.
    && document.getAnimations().every((a) => a.effect.getComputedTiming().iterations === Infinity),
  scrollTop: document.scrollingElement.scrollTop,
  pageWidth: document.scrollingElement.scrollWidth,
  windowWidth: innerWidth,
};
"""


def setUpModule():
    bring_up_loopback()


class SideMenuTest(ShellTestCase):
    def start_signed_in(self):
        """The stand-in club server and the driven program, signed in as the club's admin."""
        start_stand_in(self.processes, f"{self.output_dir}/club-server.log")
        self.session = start_driven_shell(self)
        # The Russian texts are the longer ones, and the ones a club's staff read.
        self.session.run_sync("localStorage.setItem('i18nextLng', 'ru')")
        self.session.navigate("zuno://localhost/")
        self.session.sign_in()
        self.session.wait_for("the signed-in frame",
                              "return !!document.querySelector('.ant-layout-sider li.ant-menu-item-selected')")

    def save_screenshot(self, name):
        # The web view's own picture of the page as it stands, where a picture of the screen may
        # still show the frame painted before the last change.
        with open(os.path.join(self.output_dir, name), "wb") as f:
            f.write(self.session.screenshot())

    def set_window_size(self, width, height):
        self.session.request("POST", "/window/rect", {"width": width, "height": height})
        self.session.wait_for(f"a {width} x {height} page",
                              "return innerWidth === arguments[0] && innerHeight === arguments[1]",
                              width, height)

    def go_through_the_menu(self, size_name):
        # Every click opens another page: the page already open comes last. Its own entry only
        # keeps the place, which is where the reach left it.
        current = self.session.run_sync("return location.pathname")
        at = next((i for i, (route, _) in enumerate(MENU) if route == current), len(MENU) - 1)
        for route, label in MENU[at + 1:] + MENU[:at + 1]:
            with self.subTest(size=size_name, page=label):
                reach = self.session.run_sync(REACH_ITEM, route)
                self.assertTrue(reach["found"], reach)
                self.assertEqual(reach["label"], label)
                # What each check is about, and the measures behind it.
                self.assertEqual(
                    {key: reach[key] for key in ("pageMoved", "inWindow", "covered", "headerTop",
                                                 "menuTop")},
                    {"pageMoved": False, "inWindow": True, "covered": False, "headerTop": 0,
                     "menuTop": 0}, reach)

                self.session.click(f'.ant-layout-sider li.ant-menu-item[data-menu-id$="-{route}"]')
                state = {}

                def opened():
                    state.update(self.session.run_sync(PAGE_STATE))
                    return (state["path"] == route and state["selected"].endswith("-" + route)
                            and state["settled"])

                wait_until(f"the page {route} to open", opened)
                name = route.strip("/") or "dashboard"
                self.save_screenshot(f"{size_name}-{name}.png")
                self.assertEqual(state["scrollTop"], 0, "the page opens at its top")
                self.assertLessEqual(state["pageWidth"], state["windowWidth"],
                                     "the page is no wider than the window")

    def test_every_item_opens_its_page_without_scrolling_the_page(self):
        self.start_signed_in()
        self.assertEqual(self.session.run_sync("return [innerWidth, innerHeight]"), [1200, 800])
        sight = self.session.wait_for("the menu's settings item", WHOLE_MENU_IN_SIGHT)
        self.assertEqual(
            {key: sight[key] for key in ("label", "paneScrolled", "paneScrolls", "pageScrolled",
                                         "aboveTrigger", "covered")},
            {"label": "Настройки", "paneScrolled": 0, "paneScrolls": False, "pageScrolled": 0,
             "aboveTrigger": True, "covered": False}, sight)
        self.go_through_the_menu("1200x800")
        self.set_window_size(992, 700)
        # A lower window than the menu's: the menu scrolls by itself, and each item is reached so.
        self.assertTrue(
            self.session.wait_for("the menu's settings item", WHOLE_MENU_IN_SIGHT)["paneScrolls"])
        self.go_through_the_menu("992x700")
        self.session.end()


if __name__ == "__main__":
    unittest.main()
