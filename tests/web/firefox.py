"""Debian's Firefox ESR, headful on a virtual X display of its own (headless
Firefox has no WebGL), driven over WebDriver BiDi: the same pages as
browser.Page, so that the program's cases run in both browsers."""

import base64
import contextlib
import json
import os
import queue
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websocket

from browser import Failure, Image

# WebDriver's names of the keys that are no characters.
KEYS = {"Tab": "\ue004", "Enter": "\ue007", "Escape": "\ue00c", "Backspace": "\ue003",
        "PageUp": "\ue00e", "PageDown": "\ue00f", "Control": "\ue009", "Alt": "\ue00a"}

PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.tabs.warnOnClose": False,
    # WebGL on Mesa's software renderer, which Firefox would otherwise refuse.
    "webgl.force-enabled": True,
    "layers.acceleration.force-enabled": False,
    # The test reads the clipboard without the paste prompt of a user's.
    "dom.events.testing.asyncClipboard": True,
}


def unwrap(value):
    """A BiDi remote value as Python's."""
    kind = value.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind == "array":
        return [unwrap(item) for item in value["value"]]
    if kind == "object":
        return {key if isinstance(key, str) else unwrap(key): unwrap(item)
                for key, item in value["value"]}
    return value.get("value")


class X11Display:
    """Xvfb on a display number it picks itself."""

    def __init__(self, width, height):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.name = ":" + number

    def close(self):
        self.process.terminate()
        self.process.wait()


class Page:
    """The one tab, over the browser's BiDi session."""

    def __init__(self, browser, context):
        self.browser = browser
        self.context = context
        self.console = []
        self.problems = []

    def console_text(self):
        self.browser.pump()
        return "\n".join(self.console)

    def console_problems(self):
        self.browser.pump()
        return list(self.problems)

    def evaluate(self, expression):
        result = self.browser.send("script.evaluate", {
            "expression": expression, "target": {"context": self.context},
            "awaitPromise": True, "resultOwnership": "none"})
        if result["type"] != "success":
            raise Failure(f"{expression}: {result.get('exceptionDetails')}")
        return unwrap(result["result"])

    def navigate(self, url):
        self.browser.send("browsingContext.navigate",
                          {"context": self.context, "url": url, "wait": "none"})

    def screenshot(self, x=0, y=0, width=None, height=None):
        clip = {"type": "box", "x": x, "y": y, "width": width or self.browser.width - x,
                "height": height or self.browser.height - y}
        data = self.browser.send("browsingContext.captureScreenshot",
                                 {"context": self.context, "clip": clip})["data"]
        return Image.from_png(base64.b64decode(data))

    def _perform(self, actions):
        self.browser.send("input.performActions", {"context": self.context, "actions": actions})

    def key(self, key, control=False, alt=False):
        held = [KEYS[name] for name, on in (("Control", control), ("Alt", alt)) if on]
        value = " " if key == " " else KEYS.get(key, key)
        steps = ([{"type": "keyDown", "value": k} for k in held]
                 + [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
                 + [{"type": "keyUp", "value": k} for k in reversed(held)])
        self._perform([{"type": "key", "id": "keyboard", "actions": steps}])

    def type(self, text):
        for character in text:
            self.key(character)

    def click(self, x, y):
        self._perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": round(x), "y": round(y)},
                                    {"type": "pointerDown", "button": 0},
                                    {"type": "pause", "duration": 50},
                                    {"type": "pointerUp", "button": 0}]}])


class Browser:
    """Firefox in a private profile on its own X display, with its WebDriver
    BiDi server on a port of 127.0.0.1 that it picks itself. One tab: each
    open_page() opens the page there anew."""

    def __init__(self, language="en-US", width=1280, height=800, scale=1, host=None):
        self.width, self.height, self.scale, self.language = width, height, scale, language
        self.profile = tempfile.mkdtemp(prefix="applefall-firefox-")
        preferences = dict(PREFERENCES, **{"intl.accept_languages": language,
                                           "intl.locale.requested": language,
                                           "layout.css.devPixelsPerPx": str(scale)})
        if host:
            preferences["network.dns.localDomains"] = host
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in preferences.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.display = X11Display(width + 200, height + 300)
        environment = dict(os.environ, DISPLAY=self.display.name, MOZ_CRASHREPORTER_DISABLE="1",
                           LANGUAGE=language.replace("-", "_"))
        environment.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen(
            [shutil.which("firefox-esr") or "/usr/bin/firefox-esr", "--no-remote",
             "--new-instance", "--profile", self.profile, "--remote-debugging-port=0",
             "--width", str(width + 100), "--height", str(height + 200), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=environment, text=True)
        self.events = queue.Queue()
        self.replies = {}
        self.next_id = 0
        self.page = None
        self.pages = {}
        self.socket = websocket.create_connection(self._bidi_address() + "/session",
                                                  timeout=120, suppress_origin=True)
        threading.Thread(target=self._read, daemon=True).start()
        self.send("session.new", {"capabilities": {}})
        self.send("session.subscribe", {"events": ["log.entryAdded"]})

    def _bidi_address(self):
        found = queue.Queue()

        def read_errors():
            for line in self.process.stderr:
                match = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
                if match:
                    found.put(match.group(1))
        threading.Thread(target=read_errors, daemon=True).start()
        try:
            return found.get(timeout=60)
        except queue.Empty:
            raise Failure("Firefox did not open its WebDriver BiDi port") from None

    def _read(self):
        while True:
            try:
                message = json.loads(self.socket.recv())
            except Exception:  # the connection closed
                self.events.put(None)
                return
            self.events.put(message)

    def pump(self, wait=0):
        deadline = time.monotonic() + wait
        while True:
            try:
                message = self.events.get(timeout=max(0, deadline - time.monotonic()) or 0.001)
            except queue.Empty:
                return
            if message is None:
                raise Failure("the connection to Firefox closed")
            if "id" in message and message.get("type") != "event":
                self.replies[message["id"]] = message
                continue
            if message.get("method") == "log.entryAdded" and self.page:
                entry = message["params"]
                text = entry.get("text") or ""
                self.page.console.append(text)
                if entry.get("type") == "javascript":
                    self.page.problems.append(f"exception: {text}")
                elif entry.get("level") in ("warn", "error"):
                    self.page.problems.append(f"{entry.get('type')} {entry['level']}: {text}")

    def send(self, method, params=None, timeout=120):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method,
                                     "params": params or {}}))
        deadline = time.monotonic() + timeout
        while self.next_id not in self.replies:
            if time.monotonic() > deadline:
                raise Failure(f"Firefox did not answer {method}")
            self.pump(0.05)
        reply = self.replies.pop(self.next_id)
        if reply.get("type") == "error":
            raise Failure(f"{method}: {reply.get('error')}: {reply.get('message')}")
        return reply.get("result", {})

    def allow_clipboard(self):
        pass  # by the preference

    def open_page(self):
        context = self.send("browsingContext.getTree", {})["contexts"][0]["context"]
        self.send("browsingContext.setViewport", {
            "context": context, "viewport": {"width": self.width, "height": self.height}})
        self.page = Page(self, context)
        self.pages = {context: self.page}
        return self.page

    def close(self):
        with contextlib.suppress(Exception):
            self.send("browser.close", timeout=10)
        with contextlib.suppress(Exception):
            self.socket.close()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.display.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
