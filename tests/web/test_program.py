"""The browser edition in headless Chromium, or with --firefox in Firefox,
driven from the keyboard only and checked by the canvas's pixels:
python3 test_program.py BUILD_FOLDER [--firefox] [CASE...], where
BUILD_FOLDER holds applefall.html (and the cases named run alone). Every
case starts a browser of its own."""

import os
import shutil
import sys
import tempfile
import time
import traceback

import browser

# The main window fills the canvas, with no frame.
WINDOW_WIDTH, WINDOW_HEIGHT = 982, 572
# A column a few pixels into the code lines (the page starts 4 pixels into
# the window, the code 46 pixels into the page), left of the text of the
# lines that run: those are indented.
CODE_COLUMN = 4 + 46 + 6
LINE_HEIGHT = 29
# The middle of the Start button (the button bar's panel is 502 pixels into
# the page, the button 1 pixel into the panel).
START_BUTTON = (4 + 40, 24 + 502 + 1 + 20)
# A point of the code listing, left of where the boxes stand in the middle.
LISTING = (4 + 46 + 100, 24 + 27 + 5 * LINE_HEIGHT)
# A point of the memory panel's face beside cell T on the first page; the
# copy page's text box is white there.
MEMORY_FACE = (4 + 500 + 256, 24 + 27 + 189)


class Program:
    """The program open in a page, with what its pixels say. Positions are
    the window's own pixels; the page may show the window scaled down, and
    the screen may have more than one device pixel to a CSS pixel."""

    def __init__(self, chromium, query="", host=None):
        self.page = chromium.open_page()
        served = address.replace("127.0.0.1", host) if host else address
        self.page.navigate(served + "applefall.html" + query)
        self.wait(self._canvas_shown, "the canvas to show the window")

    def _canvas_shown(self):
        # The canvas as the page shows it, after any scaling.
        shown = self.page.evaluate(
            "(() => { const s = document.getElementById('screen');"
            " if (!s || getComputedStyle(s).visibility !== 'visible') return null;"
            " const r = Element.prototype.getBoundingClientRect.call("
            "     document.getElementById('qtcanvas'));"
            " return [r.left, r.top, r.width, r.height]; })()")
        if shown is None:
            return None
        self.left, self.top, width, _ = shown
        self.scale = width / WINDOW_WIDTH
        # The code view drawn: its column is white from the top of the panel.
        return self.code_top() is not None

    def wait(self, condition, what, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.1)
        raise browser.Failure(f"waited {timeout} s for {what}")

    def to_page(self, x, y):
        return self.left + x * self.scale, self.top + y * self.scale

    def column(self, x, top, height):
        """One column of the window, top down: (y in the window, pixel) for
        every device pixel of it."""
        page_x, page_y = self.to_page(x, top)
        image = self.page.screenshot(page_x, page_y, 1, height * self.scale)
        return [(top + row * height / image.height, image.pixel(0, row))
                for row in range(image.height)]

    def code_top(self):
        """Where the code lines start: the first run of white (or yellow)
        pixels of the code column, below the tabs' one-pixel bevels."""
        run = 0
        for y, (r, g, b) in self.column(CODE_COLUMN, 0, 120):
            run = run + 1 if r >= 250 and g >= 250 and (b >= 250 or b < 20) else 0
            if run == 1:
                start = y
            if run >= 5 * self.scale * self.page_ratio():
                return start
        return None

    def page_ratio(self):
        if not hasattr(self, "_ratio"):
            self._ratio = self.page.evaluate("window.devicePixelRatio")
        return self._ratio

    def yellow_line(self):
        """The number of the highlighted line, or None."""
        top = self.code_top()
        yellow = [y for y, (r, g, b) in self.column(CODE_COLUMN, top, 13 * LINE_HEIGHT)
                  if r > 240 and g > 240 and b < 40]
        if not yellow:
            return None
        return int((yellow[len(yellow) // 2] - top) // LINE_HEIGHT) + 1

    def wait_for_line(self, line, timeout=15):
        self.wait(lambda: self.yellow_line() == line or None,
                  f"line {line} to be highlighted (it is {self.yellow_line()})", timeout)

    def error_box_shown(self):
        """Whether the error box's red icon is on the screen, over the middle
        of the window, where the window itself has no red."""
        left, top = self.to_page(WINDOW_WIDTH / 2 - 200, WINDOW_HEIGHT / 2 - 120)
        image = self.page.screenshot(left, top, 400 * self.scale, 240 * self.scale)
        for y in range(0, image.height, 2):
            for x in range(0, image.width, 2):
                r, g, b = image.pixel(x, y)
                if r > 180 and g < 90 and b < 90:
                    return True
        return False

    def click(self, x, y):
        """A click of the left mouse button at a point of the window."""
        self.click_page(*self.to_page(x, y))

    def click_page(self, page_x, page_y):
        """A click of the left mouse button at a point of the page."""
        self.page.click(page_x, page_y)

    def keys(self, *keys, **modifiers):
        for key in keys:
            self.page.key(key, **modifiers)
            time.sleep(0.15)

    def copy_page_shown(self):
        page_x, page_y = self.to_page(*MEMORY_FACE)
        r, g, b = self.page.screenshot(page_x, page_y, 1, 1).pixel(0, 0)
        return r >= 250 and g >= 250 and b >= 250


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
    # Also where the page's address names an unknown language, or gives no
    # language tag at all: the browser's own then counts.
    for query in ("", "?lang=zz", "?lang=%21%21bad_tag"):
        if not accepts_comma(chromium_ru, query):
            raise browser.Failure(f"a Russian browser does not take 2,5 as a height ({query!r})")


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


def test_keys_after_click_beside_box(chromium):
    # A click on the window that a modal box blocks leaves the keyboard in
    # the box: the height dialog, and the error box after a negative height.
    failures = []
    for text in ("12.5", "-3"):
        program = Program(chromium)
        start_run(program)
        program.keys(" ")
        program.wait_for_line(10)
        time.sleep(0.5)
        try:
            if text.startswith("-"):
                program.page.type(text)
                program.keys("Enter", " ")
                program.wait(program.error_box_shown, "the error box")
                program.click(*LISTING)
                time.sleep(0.3)
                program.keys("Enter")
                program.wait(lambda: not program.error_box_shown(), "the error box to close",
                             timeout=5)
            else:
                program.click(*LISTING)
                time.sleep(0.3)
                program.page.type(text)
                program.keys("Enter", " ")
                program.wait_for_line(11, timeout=5)
        except browser.Failure as failure:
            failures.append(f"after a click beside the box, {text} and Enter: {failure}")
    if failures:
        raise browser.Failure("\n".join(failures))


def test_keys_after_click_on_page(chromium):
    # A click on the page beside the window, then the window's own keys: the
    # first Tab goes to the window, not into the canvas.
    program = Program(chromium)
    program.click_page(10, 10)
    time.sleep(0.3)
    start_run(program)
    program.click_page(10, 10)  # now on Next, which stays where it was
    time.sleep(0.3)
    program.keys(" ")
    program.wait_for_line(10)


def test_page_keys(chromium):
    # The page key that the browsers leave to the page, from the tabs and from
    # a button, and back.
    program = Program(chromium)
    program.keys("PageDown", alt=True)
    program.wait(program.copy_page_shown, "Alt+PageDown to show the copy page", timeout=5)
    program.keys("PageUp", alt=True)
    program.wait(lambda: not program.copy_page_shown(), "Alt+PageUp to show the first page",
                 timeout=5)
    program.keys("Tab", "Tab")  # to Start
    program.keys("PageDown", alt=True)
    program.wait(program.copy_page_shown, "Alt+PageDown on Start", timeout=5)


SCHOOL_HOST = "applefall.school.test"


def test_copy_program_text(chromium):
    # Ctrl+A, Ctrl+C in the copy page's text: the clipboard holds the program,
    # and the console stays clean; from 127.0.0.1, a secure context, and from
    # a plain-http host name, which is none.
    chromium.allow_clipboard()
    failures = []
    for host in (None, SCHOOL_HOST):
        program = Program(chromium, host=host)
        program.keys("PageDown", alt=True)
        program.wait(program.copy_page_shown, "the copy page", timeout=5)
        program.keys("Tab")
        program.keys("a", "c", control=True)
        time.sleep(0.5)
        copied = read_clipboard(chromium)
        problems = program.page.console_problems()
        where = host or "127.0.0.1"
        if "t := sqrt(2 * h / g);" not in copied or copied.count("\n") < 12:
            failures.append(f"from {where} the clipboard holds {copied!r}")
        if problems:
            failures.append(f"from {where} the copy left in the console:\n" + "\n".join(problems))
    if failures:
        raise browser.Failure("\n".join(failures))


def read_clipboard(chromium):
    """The browser's clipboard, read by a page of 127.0.0.1 of its own (the
    program's page hides the clipboard's interface, and a plain-http page has
    none)."""
    page = chromium.open_page()
    page.navigate(address)
    time.sleep(0.5)
    text = page.evaluate("navigator.clipboard.readText()")
    page.evaluate("navigator.clipboard.writeText('')")
    return text


def page_message(page, timeout=15):
    """What the page's message area says once the loading has ended there;
    empty while the area is hidden, or while the page is not there yet (a
    navigation may still be on its way)."""
    read = ("(() => { const message = document.getElementById('message'),"
            " status = document.getElementById('status');"
            " return !message || !status || message.hidden ? '' : status.textContent; })()")
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if page.evaluate(read) not in ("", "Загрузка…"):
            break
        time.sleep(0.2)
    time.sleep(1)  # what the loader would do next
    return page.evaluate(read)


def test_page_says_why_not(chromium):
    # Opened from file://, or from a folder that lacks the .wasm: the page
    # says in its message area what is wrong, and nothing is left uncaught.
    with tempfile.TemporaryDirectory() as partial:
        for name in ("applefall.html", "qtloader.js", "applefall.js"):
            shutil.copy(os.path.join(folder, name), partial)
        with browser.static_server(partial) as partial_address:
            rows = [("file://" + os.path.abspath(os.path.join(folder, "applefall.html")),
                     ("веб-сервер", "python3 -m http.server")),
                    (partial_address + "applefall.html", ("Программа не запустилась", "404"))]
            failures = []
            for url, texts in rows:
                page = chromium.open_page()
                page.navigate(url)
                shown = page_message(page)
                if not all(text in shown for text in texts):
                    failures.append(f"{url}: the page says {shown!r}")
                exceptions = [problem for problem in page.console_problems()
                              if problem.startswith("exception")]
                if exceptions:
                    failures.append(f"{url}: uncaught:\n" + "\n".join(exceptions))
    if failures:
        raise browser.Failure("\n".join(failures))


def test_small_view(chromium_small):
    # A netbook's view: the whole window shows, scaled down, and the mouse
    # still hits what it points at.
    program = Program(chromium_small)
    if not program.scale < 1:
        raise browser.Failure(f"the window is not scaled down ({program.scale})")
    inside = program.page.evaluate(
        "(() => { const r = Element.prototype.getBoundingClientRect.call("
        "     document.getElementById('qtcanvas'));"
        " return r.left >= 0 && r.top >= 0 && r.right <= innerWidth"
        "     && r.bottom <= innerHeight; })()")
    if not inside:
        raise browser.Failure("the window does not fit the view")
    program.click(*START_BUTTON)
    program.wait_for_line(9)


def test_sharp_at_every_device_pixel(chromium_dense):
    # Qt draws every device pixel: the canvas has the window's pixels times
    # the ratio, also where the page shows the window scaled down.
    program = Program(chromium_dense)
    size = program.page.evaluate(
        "[document.getElementById('qtcanvas').width, document.getElementById('qtcanvas').height]")
    ratio = chromium_dense.scale
    if size != [round(ratio * WINDOW_WIDTH), round(ratio * WINDOW_HEIGHT)]:
        raise browser.Failure(f"the canvas has {size} pixels at a ratio of {ratio}")
    start_run(program)


def main(build_folder, only=(), engine=browser):
    global address, folder
    folder = build_folder
    english, russian = {"language": "en-US"}, {"language": "ru-RU"}
    cases = [(test_keyboard_run, english), (test_russian_comma, russian),
             (test_english_point, english), (test_negative_height, english),
             (test_auto_to_the_end, english),
             (test_keys_after_click_beside_box, english),
             (test_keys_after_click_on_page, english), (test_page_keys, english),
             (test_copy_program_text, dict(english, host=SCHOOL_HOST)),
             (test_page_says_why_not, russian),
             (test_small_view, dict(english, width=800, height=480))]
    cases += [(test_sharp_at_every_device_pixel, dict(english, scale=scale, **view))
              for view, scale in (({}, 2), ({"width": 800, "height": 480}, 1),
                                  ({"width": 800, "height": 480}, 1.5),
                                  ({"width": 800, "height": 480}, 2))]
    failed = 0
    with browser.static_server(build_folder) as served:
        address = served
        for case, settings in cases:
            if only and case.__name__ not in only:
                continue
            name = f"{case.__name__} {settings}"
            with engine.Browser(**settings) as chromium:
                try:
                    case(chromium)
                    print(f"PASS: {name}")
                except Exception:
                    failed += 1
                    print(f"FAIL: {name}")
                    traceback.print_exc()
                    for page in chromium.pages.values():
                        print(page.console_text())
    return 1 if failed else 0


address = None
folder = None

if __name__ == "__main__":
    # Names of cases after the folder run those alone; --firefox runs them in
    # Firefox.
    arguments = sys.argv[2:]
    engine = browser
    if "--firefox" in arguments:
        arguments.remove("--firefox")
        import firefox
        engine = firefox
    sys.exit(main(sys.argv[1], arguments, engine))
