"""The browser edition in headless Chromium, driven from the keyboard only and
checked by the canvas's pixels: python3 test_program.py BUILD_FOLDER, where
BUILD_FOLDER holds applefall.html. Every case starts a browser of its own."""

import sys
import time
import traceback

import browser

# The main window fills the canvas, with no frame.
CLIENT_LEFT, CLIENT_TOP = 0, 0
# A column a few pixels into the code lines (the page starts 4 pixels into
# the window, the code 46 pixels into the page), left of the text of the
# lines that run: those are indented.
CODE_COLUMN = 4 + 46 + 6
LINE_HEIGHT = 29


class Program:
    """The program open in a page, with what its pixels say."""

    def __init__(self, chromium, query=""):
        self.page = chromium.open_page()
        self.page.send("Emulation.setFocusEmulationEnabled", enabled=True)
        self.page.navigate(address + "applefall.html" + query)
        self.canvas = self.wait(self._canvas_shown, "the canvas to show the window")

    def _canvas_shown(self):
        rect = self.page.evaluate(
            "(() => { const s = document.getElementById('screen');"
            " if (!s || getComputedStyle(s).visibility !== 'visible') return null;"
            " const r = document.getElementById('qtcanvas').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        if rect is None:
            return None
        self.canvas = rect
        # The code view drawn: its column is white from the top of the panel.
        return rect if self.code_top() is not None else None

    def wait(self, condition, what, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.1)
        raise browser.Failure(f"waited {timeout} s for {what}")

    def column(self, x, top=0, height=None):
        """The pixels of one column of the window's client area, top down."""
        left, page_top, _, canvas_height = self.canvas
        height = height or int(canvas_height) - CLIENT_TOP - top
        image = self.page.screenshot(left + CLIENT_LEFT + x, page_top + CLIENT_TOP + top, 1,
                                     height)
        return [image.pixel(0, y) for y in range(image.height)]

    def code_top(self):
        """Where the code lines start: the first run of white (or yellow)
        pixels of the code column, below the tabs' one-pixel bevels."""
        run = 0
        for y, (r, g, b) in enumerate(self.column(CODE_COLUMN, 0, 120)):
            run = run + 1 if r >= 254 and g >= 254 and (b >= 254 or b < 20) else 0
            if run == 5:
                return y - 4
        return None

    def yellow_line(self):
        """The number of the highlighted line, or None."""
        top = self.code_top()
        pixels = self.column(CODE_COLUMN, top, 13 * LINE_HEIGHT)
        yellow = [y for y, (r, g, b) in enumerate(pixels) if r > 240 and g > 240 and b < 40]
        if not yellow:
            return None
        return yellow[len(yellow) // 2] // LINE_HEIGHT + 1

    def wait_for_line(self, line, timeout=15):
        self.wait(lambda: self.yellow_line() == line or None,
                  f"line {line} to be highlighted (it is {self.yellow_line()})", timeout)

    def error_box_shown(self):
        """Whether the error box's red icon is on the screen, over the middle
        of the window, where the window itself has no red."""
        left, top, width, height = self.canvas
        image = self.page.screenshot(left + width / 2 - 200, top + height / 2 - 120, 400, 240)
        for y in range(0, image.height, 2):
            for x in range(0, image.width, 2):
                r, g, b = image.pixel(x, y)
                if r > 180 and g < 90 and b < 90:
                    return True
        return False

    def keys(self, *keys):
        for key in keys:
            self.page.key(key)
            time.sleep(0.15)


def start_run(program):
    # Tab from the page tabs to the screen, then to Start.
    program.keys("Tab", "Tab", " ")
    program.wait_for_line(9)


def test_keyboard_run(chromium):
    program = Program(chromium)
    if program.yellow_line() is not None:
        raise browser.Failure("a line is highlighted before any run")
    start_run(program)
    program.keys(" ")  # Next: the height dialog
    program.wait_for_line(10)
    time.sleep(0.5)
    program.page.type("10")
    program.keys("Enter")
    program.keys(" ")
    program.wait_for_line(11)
    program.keys(" ")
    program.wait_for_line(12)


def enter_height(program, text):
    start_run(program)
    program.keys(" ")
    program.wait_for_line(10)
    time.sleep(0.5)
    program.page.type(text)
    program.keys("Enter", " ")


def accepts_comma(chromium, query=""):
    program = Program(chromium, query)
    enter_height(program, "2,5")
    try:
        program.wait_for_line(11, timeout=5)
        return True
    except browser.Failure:
        return False


def test_russian_comma(chromium_ru):
    if not accepts_comma(chromium_ru):
        raise browser.Failure("a Russian browser does not take 2,5 as a height")


def test_english_point(chromium):
    # The counterpart: a point, and the page's own ?lang= over the browser's.
    if accepts_comma(chromium):
        raise browser.Failure("an English browser takes 2,5 as a height")
    if not accepts_comma(chromium, "?lang=ru"):
        raise browser.Failure("?lang=ru does not make 2,5 a height")


def test_negative_height(chromium):
    program = Program(chromium)
    enter_height(program, "-5")
    program.wait(program.error_box_shown, "the error box")
    program.keys("Enter")
    program.wait(lambda: not program.error_box_shown(), "the error box to close")
    # The run goes on where the error left it: the same step fails again.
    program.keys(" ")
    program.wait(program.error_box_shown, "the error box a second time")


def test_auto_to_the_end(chromium):
    program = Program(chromium)
    program.keys("Tab", "Tab", "Tab", " ")  # to Auto, past the disabled Next and Stop
    program.wait_for_line(9, timeout=5)
    program.wait_for_line(10, timeout=5)
    time.sleep(0.5)
    program.page.type("10")
    program.keys("Enter")
    program.wait_for_line(11, timeout=5)
    program.wait_for_line(12, timeout=5)
    program.wait(lambda: program.yellow_line() is None, "the run's end", timeout=5)


def main(folder):
    global address
    cases = [(test_keyboard_run, "en-US"), (test_russian_comma, "ru-RU"),
             (test_english_point, "en-US"), (test_negative_height, "en-US"),
             (test_auto_to_the_end, "en-US")]
    failed = 0
    with browser.static_server(folder) as served:
        address = served
        for case, language in cases:
            with browser.Browser(language=language) as chromium:
                try:
                    case(chromium)
                    print(f"PASS: {case.__name__}")
                except Exception:
                    failed += 1
                    print(f"FAIL: {case.__name__}")
                    traceback.print_exc()
                    for page in chromium.pages.values():
                        print(page.console_text())
    return 1 if failed else 0


address = None

if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
