"""Times the browser edition's first canvas picture: python3 bench_web.py
FOLDER ROUNDS. Each round is a fresh headless Chromium that opens
FOLDER/applefall.html from 127.0.0.1; the page's first WebGL draw call is the
first picture, timed from the start of the navigation."""

import statistics
import sys
import time

import browser

# Runs before the page's own scripts: notes the time of the first draw.
FIRST_DRAW = """
for (const kind of [WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!kind) continue;
    for (const name of ["drawArrays", "drawElements"]) {
        const draw = kind.prototype[name];
        kind.prototype[name] = function (...args) {
            if (window.firstDraw === undefined) window.firstDraw = performance.now();
            return draw.apply(this, args);
        };
    }
}
"""


def first_draw(address):
    with browser.Browser() as chromium:
        page = chromium.open_page()
        page.send("Page.addScriptToEvaluateOnNewDocument", source=FIRST_DRAW)
        page.navigate(address + "applefall.html")
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            value = page.evaluate("window.firstDraw === undefined ? null : window.firstDraw")
            if value is not None:
                return value
            time.sleep(0.05)
        raise browser.Failure("the page drew nothing in a minute")


def main(folder, rounds):
    with browser.static_server(folder) as address:
        first_draw(address)  # warms the disk cache; not counted
        times = [first_draw(address) for _ in range(rounds)]
    print(f"first canvas picture after navigation, {rounds} loads: "
          f"median {statistics.median(times):.0f} ms, "
          f"fastest {min(times):.0f} ms, slowest {max(times):.0f} ms")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
