"""Runs one Qt Test table, compiled to WebAssembly, in headless Chromium:
python3 run_table.py FOLDER NAME opens FOLDER/NAME.html and passes when the
test prints its totals with no failure."""

import re
import sys

import browser


def main(folder, name):
    with browser.static_server(folder) as address, browser.Browser() as chromium:
        page = chromium.open_page()
        page.navigate(address + name + ".html")
        page.wait_for_console("Totals:", timeout=150)
        output = page.console_text()
        print(output)
        totals = re.search(r"Totals: (\d+) passed, (\d+) failed", output)
        if not totals or int(totals.group(1)) == 0 or int(totals.group(2)) != 0:
            raise browser.Failure(f"{name} failed in the browser")


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except browser.Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
