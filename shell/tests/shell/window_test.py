"""Window "main" of the real shell: where it opens, how big, and that the page is drawn in it."""

import collections
import os
import unittest

from harness import ShellTestCase, save_png, wait_until
from screenshots import Picture

WIDTH, HEIGHT = 1200, 800


def colour_counts(pixels):
    return collections.Counter(pixels[i:i + 3] for i in range(0, len(pixels), 3))


def drawn_page(counts):
    """True when the frame shows a drawn page rather than an empty view.

    A web view that has not painted is one flat colour (white, black, or the toolkit's own
    background); a drawn page has the many shades of its anti-aliased text and edges, and no
    single colour covers nearly all of it.
    """
    _, dominant_count = counts.most_common(1)[0]
    return len(counts) >= 16 and dominant_count < 0.99 * sum(counts.values())


class WindowTest(ShellTestCase):
    def test_opens_centred_at_its_size_and_keeps_it_on_a_smaller_screen(self):
        # (screen, expected position): centred even when that puts the window's edges off a
        # screen smaller than the window. The window is found by its exact title.
        cases = [((1600, 1000), (200, 100)), ((1024, 700), (-88, -50))]
        for (screen_w, screen_h), (x, y) in cases:
            with self.subTest(screen=f"{screen_w}x{screen_h}"):
                display = self.display(screen_w, screen_h)
                shell = self.shell(display)
                shell.start()
                info = shell.main_window().info()
                self.assertEqual((info["width"], info["height"]), (WIDTH, HEIGHT))
                self.assertEqual((info["x"], info["y"]), (x, y))

    def test_screenshot_shows_the_page_drawn(self):
        display = self.display()
        shell = self.shell(display)
        shell.start()
        window = shell.main_window()
        shot = {}

        def page_drawn():
            shot["ppm"] = display.capture(window.id)
            picture = Picture(shot["ppm"])
            return ((picture.width, picture.height) == (WIDTH, HEIGHT)
                    and drawn_page(colour_counts(picture.pixels)))

        try:
            wait_until("the page to be drawn in the window", page_drawn, interval=0.5)
        finally:
            # The last frame taken, for a human to look at.
            if "ppm" in shot:
                save_png(shot["ppm"], os.path.join(self.output_dir, "main-window.png"))


if __name__ == "__main__":
    unittest.main()
