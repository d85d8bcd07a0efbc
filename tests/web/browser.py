"""Headless Chromium driven over its DevTools protocol, and a static web
server on 127.0.0.1 for the pages it opens: what the browser edition's tests
share."""

import base64
import contextlib
import functools
import http.server
import json
import os
import queue
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import zlib

import websocket


class Failure(Exception):
    pass


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # Older Pythons do not know WebAssembly's type; the browser compiles a
    # .wasm file as it downloads only when it comes as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, format, *args):
        pass


@contextlib.contextmanager
def static_server(folder):
    """Serves the folder on 127.0.0.1; yields the base address."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()


class Page:
    """One browser tab, attached over the browser's DevTools connection."""

    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self.console = []
        # What the page and the browser logged as warnings and errors, and
        # the exceptions nothing caught.
        self.problems = []

    def send(self, method, **params):
        return self.browser.send(method, params, self.session)

    def console_text(self):
        self.browser.pump()
        return "\n".join(self.console)

    def wait_for_console(self, text, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.console_text():
                return
            self.browser.pump(0.2)
        raise Failure(f"the page did not print {text!r}; it printed:\n{self.console_text()}")

    def console_problems(self):
        self.browser.pump()
        return list(self.problems)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def screenshot(self, x=0, y=0, width=None, height=None):
        """The page's pixels, or those of a rectangle of it in CSS pixels, as
        an Image in device pixels."""
        clip = {"x": x, "y": y, "width": width or self.browser.width - x,
                "height": height or self.browser.height - y, "scale": 1}
        data = self.send("Page.captureScreenshot", format="png", clip=clip)["data"]
        return Image.from_png(base64.b64decode(data))

    def key(self, key, code=None, vk=None, text=None, control=False, alt=False):
        """Presses and releases one key, as a keyboard does; with Control or
        Alt held, where asked."""
        names = {"Tab": ("Tab", 9, "\t"), "Enter": ("Enter", 13, "\r"),
                 " ": ("Space", 32, " "), "Escape": ("Escape", 27, None),
                 "Backspace": ("Backspace", 8, None), "PageDown": ("PageDown", 34, None),
                 "PageUp": ("PageUp", 33, None)}
        if key in names:
            code, vk, text = names[key]
        elif len(key) == 1:
            code = code or ("Digit" + key if key.isdigit() else
                            {"-": "Minus", ",": "Comma", ".": "Period"}.get(key, "Key" + key.upper()))
            vk = vk or {"-": 189, ",": 188, ".": 190}.get(key, ord(key.upper()))
            text = key
        modifiers = (2 if control else 0) | (1 if alt else 0)
        if control:
            self.send("Input.dispatchKeyEvent", type="rawKeyDown", key="Control",
                      code="ControlLeft", windowsVirtualKeyCode=17, modifiers=modifiers)
            text = None
        if alt:
            self.send("Input.dispatchKeyEvent", type="rawKeyDown", key="Alt", code="AltLeft",
                      windowsVirtualKeyCode=18, modifiers=modifiers)
            text = None
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk, "modifiers": modifiers}
        if text:
            down["text"] = text
            down["unmodifiedText"] = text
        self.send("Input.dispatchKeyEvent", **down)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=modifiers)
        if alt:
            self.send("Input.dispatchKeyEvent", type="keyUp", key="Alt", code="AltLeft",
                      windowsVirtualKeyCode=18, modifiers=2 if control else 0)
        if control:
            self.send("Input.dispatchKeyEvent", type="keyUp", key="Control", code="ControlLeft",
                      windowsVirtualKeyCode=17)

    def type(self, text):
        for character in text:
            self.key(character)

    def click(self, x, y):
        """A click of the left mouse button at a point of the page."""
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y,
                      button="left" if kind != "mouseMoved" else "none",
                      buttons=1 if kind == "mousePressed" else 0, clickCount=1)
            time.sleep(0.05)


class Browser:
    """Debian's Chromium, headless, with a private profile; its DevTools
    protocol on a port of 127.0.0.1 that it picks itself."""

    def __init__(self, language="en-US", width=1280, height=800, scale=1, host=None):
        """host: a name that leads to 127.0.0.1, as a school's server would,
        where a page is no secure context."""
        self.profile = tempfile.mkdtemp(prefix="applefall-chromium-")
        self.language = language
        arguments = [
            shutil.which("chromium") or "/usr/bin/chromium",
            "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
            "--disable-gpu-sandbox", "--disable-extensions", "--disable-background-networking",
            # WebGL without a GPU: Chromium's software renderer.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            f"--user-data-dir={self.profile}", "--remote-debugging-address=127.0.0.1",
            "--remote-debugging-port=0", f"--lang={language}",
            f"--window-size={width},{height}", f"--force-device-scale-factor={scale}",
            "about:blank",
        ] + ([f"--host-resolver-rules=MAP {host} 127.0.0.1"] if host else [])
        environment = dict(os.environ, LANGUAGE=language.replace("-", "_"))
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, env=environment)
        self.events = queue.Queue()
        self.replies = {}
        self.next_id = 0
        self.pages = {}
        self.socket = websocket.create_connection(self._devtools_address(), timeout=120,
                                                  suppress_origin=True)
        threading.Thread(target=self._read, daemon=True).start()
        self.width, self.height, self.scale = width, height, scale

    def _devtools_address(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failure("Chromium did not start")
            with contextlib.suppress(OSError, ValueError):
                port, path = open(port_file).read().split("\n")[:2]
                return f"ws://127.0.0.1:{int(port)}{path}"
            time.sleep(0.1)
        raise Failure("Chromium did not open its DevTools port")

    def _read(self):
        while True:
            try:
                message = json.loads(self.socket.recv())
            except Exception:  # the connection closed
                self.events.put(None)
                return
            self.events.put(message)

    def pump(self, wait=0):
        """Takes in what the browser sent; with a wait, waits that long for it."""
        deadline = time.monotonic() + wait
        while True:
            try:
                message = self.events.get(timeout=max(0, deadline - time.monotonic()) or 0.001)
            except queue.Empty:
                return
            if message is None:
                raise Failure("the connection to Chromium closed")
            if "id" in message:
                self.replies[message["id"]] = message
                continue
            page = self.pages.get(message.get("sessionId"))
            if page and message["method"] == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", "")))
                                for a in message["params"]["args"])
                page.console.append(text)
                if message["params"]["type"] in ("warning", "error", "assert"):
                    page.problems.append(f"console.{message['params']['type']}: {text}")
            elif page and message["method"] == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                text = "exception: " + details.get("exception", {}).get(
                    "description", details.get("text", ""))
                page.console.append(text)
                page.problems.append(text)
            elif page and message["method"] == "Log.entryAdded":
                entry = message["params"]["entry"]
                if entry["level"] in ("warning", "error"):
                    page.problems.append(f"browser {entry['level']}: {entry['text']}"
                                         f" {entry.get('url', '')}")

    def send(self, method, params=None, session=None, timeout=120):
        self.next_id += 1
        request = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            request["sessionId"] = session
        self.socket.send(json.dumps(request))
        deadline = time.monotonic() + timeout
        while self.next_id not in self.replies:
            if time.monotonic() > deadline:
                raise Failure(f"Chromium did not answer {method}")
            self.pump(0.05)
        reply = self.replies.pop(self.next_id)
        if "error" in reply:
            raise Failure(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def allow_clipboard(self):
        self.send("Browser.grantPermissions",
                  {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def open_page(self):
        """A new tab, with the browser's language also for Intl and navigator."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})[
            "sessionId"]
        page = Page(self, session)
        self.pages[session] = page
        page.send("Runtime.enable")
        page.send("Log.enable")
        page.send("Page.enable")
        page.send("Emulation.setLocaleOverride", locale=self.language)
        page.send("Emulation.setUserAgentOverride",
                  userAgent=self.send("Browser.getVersion")["userAgent"],
                  acceptLanguage=self.language)
        page.send("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height,
                  deviceScaleFactor=self.scale, mobile=False)
        # Focused as the one tab of a window in front, though headless.
        page.send("Emulation.setFocusEmulationEnabled", enabled=True)
        return page

    def close(self):
        with contextlib.suppress(Exception):
            self.send("Browser.close", timeout=10)
        with contextlib.suppress(Exception):
            self.socket.close()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


class Image:
    """RGB pixels of a PNG screenshot (8-bit RGB or RGBA, not interlaced)."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        row = self.rows[y]
        return tuple(row[3 * x:3 * x + 3])

    @staticmethod
    def from_png(data):
        assert data[:8] == b"\x89PNG\r\n\x1a\n"
        position, chunks, header = 8, [], None
        while position < len(data):
            length, kind = struct.unpack(">I4s", data[position:position + 8])
            body = data[position + 8:position + 8 + length]
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                chunks.append(body)
            position += 12 + length
        width, height, depth, colour, _, _, interlace = header
        if depth != 8 or colour not in (2, 6) or interlace:
            raise Failure("unexpected PNG format")
        channels = 3 if colour == 2 else 4
        raw = zlib.decompress(b"".join(chunks))
        stride = width * channels
        rows, previous, position = [], bytearray(stride), 0
        for _ in range(height):
            kind = raw[position]
            line = bytearray(raw[position + 1:position + 1 + stride])
            position += 1 + stride
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                up = previous[i]
                corner = previous[i - channels] if i >= channels else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 0xFF
                elif kind == 2:
                    line[i] = (line[i] + up) & 0xFF
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    estimate = left + up - corner
                    pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                    best = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                    line[i] = (line[i] + best) & 0xFF
            previous = line
            if channels == 4:
                line = bytearray(b for i, b in enumerate(line) if i % 4 != 3)
            rows.append(line)
        return Image(width, height, rows)
