#!/usr/bin/python3
"""Reads the running program through AT-SPI, the way a screen reader does.

Run by tests/a11y/a11y-check.sh, which starts the display, the session bus, the
accessibility bus and the program first. Finds the application "applefall" on
the accessibility desktop, checks what every control reads in the idle
window, then presses the buttons through the AT-SPI Action interface and
checks the events and texts a screen reader receives during a run, the
announcement of the first step included: Start -> Next -> height dialog ->
OK -> Stop.

Exit status: 0 when every check passed, 1 when one failed, 2 when the
application never appeared on the bus. Advisories (controls that read, but
poorly) are printed; --strict makes them failures too.

Each wait is bounded (--timeout), and once a check has failed the later ones
wait a few seconds at most: the program is out of step, and each would wait
in vain. The whole check has a time limit (--limit), after which it fails,
saying where it was.
"""

import argparse
import faulthandler
import os
import sys
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

APP_NAME = "applefall"
WINDOW_TITLE = "Линейный алгоритм. Время падения."
PROMPT = "Введите высоту ветки: "
RUNNING = "выполняется"
PROGRAM = [
    "program TimeAppleDown; ",
    "{вычисление времени ",
    " падения яблока}",
    "const",
    "  g = 9.8;",
    "var",
    "  h, t: real;",
    "begin",
    "  write('Введите высоту ветки: ');",
    "  readln(h);",
    "  t := sqrt(2 * h / g);",
    "  writeln('Время падения: ',t:3:1,'с');",
    "end.",
]
BUTTONS = ["Start", "Next", "Stop", "Auto", "Pause"]
IDLE = {"Start": True, "Next": False, "Stop": False, "Auto": True, "Pause": False}
STEPPING = {"Start": False, "Next": True, "Stop": True, "Auto": False, "Pause": True}
HEIGHT = "12.5"

NAME_CHANGED = "object:property-change:accessible-name"
DESCRIPTION_CHANGED = "object:property-change:accessible-description"
SHOWING = "object:state-changed:showing"
ANNOUNCEMENT = "object:announcement"
# What the run announces after Start, through a notification that shows itself.
ANNOUNCED_AFTER_START = "строка 9 G = 9.8 на экране Введите высоту ветки"


# Seconds a wait may take once a check has failed.
WAIT_AFTER_FAILURE = 3.0
_failed = False


class Report:
    def __init__(self, strict):
        self.strict = strict
        self.failures = 0
        self.advisories = 0

    def check(self, ok, what, detail=""):
        global _failed
        print(("  ok    " if ok else "  FAIL  ") + what + ("" if ok or not detail else f": {detail}"),
              flush=True)
        if not ok:
            self.failures += 1
            _failed = True
        return ok

    def advise(self, what):
        print(("  FAIL  " if self.strict else "  note  ") + what)
        self.advisories += 1
        if self.strict:
            self.failures += 1

    @staticmethod
    def section(title):
        print(f"\n{title}")


def pump(seconds, until=None):
    """Runs the GLib main loop (which delivers AT-SPI events) for up to
    `seconds`, or until `until()` holds. Returns whether it held."""
    context = GLib.MainContext.default()
    if _failed and until is not None:
        seconds = min(seconds, WAIT_AFTER_FAILURE)
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if until is not None and until():
            return True
        if time.monotonic() >= deadline:
            return until is None
        time.sleep(0.02)


def descendants(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from descendants(child)


# The roles the checks name, by AT-SPI's role itself: the names it gives them
# change between versions (a push button reads "button" from at-spi 2.56 on).
ROLE_NAMES = {
    pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_DIALOG: "dialog",
    pyatspi.ROLE_FRAME: "frame",
    pyatspi.ROLE_WINDOW: "window",
    pyatspi.ROLE_NOTIFICATION: "notification",
    pyatspi.ROLE_STATUS_BAR: "status bar",
}


def role(node):
    return ROLE_NAMES.get(node.getRole(), node.getRoleName())


def states(node):
    return node.getState()


def enabled(node):
    s = states(node)
    return s.contains(pyatspi.STATE_ENABLED) and s.contains(pyatspi.STATE_SENSITIVE)


def key(node):
    """The identity of an accessible object within the application: its object path."""
    return node.path


def text_of(node):
    text = node.queryText()
    return text.getText(0, -1).replace("\u2029", "\n")


def alive(pid):
    """Whether the process runs (a dead child not yet reaped counts as dead)."""
    if pid is None:
        return True
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rpartition(")")[2].split()[0] not in ("Z", "X")
    except OSError:
        return False


def find_application(timeout, pid):
    desktop = pyatspi.Registry.getDesktop(0)
    found = []

    def look():
        found[:] = [a for a in desktop if a is not None and a.name == APP_NAME]
        return bool(found) or not alive(pid)

    pump(timeout, look)
    return found[0] if found else None


def one(nodes, what, report):
    report.check(len(nodes) == 1, what, f"found {len(nodes)}")
    return nodes[0] if len(nodes) == 1 else None


def press(node, report, what):
    """Triggers the node's "Press" action, as a screen reader's activate command does."""
    if not report.check("Action" in node.get_interfaces(), f"{what} has the Action interface"):
        return False
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if not report.check("Press" in names, f"{what} offers the action \"Press\"", f"actions {names}"):
        return False
    return report.check(action.doAction(names.index("Press")), f"{what}: Press performed")


class Window:
    """The accessible objects of the main window, found by what they read."""

    def __init__(self, app, report):
        self.app = app
        self.report = report
        self.refresh()

    def refresh(self):
        self.nodes = list(descendants(self.app))

    def with_role(self, role_name):
        return [n for n in self.nodes if role(n) == role_name]

    def named(self, role_name, name):
        return [n for n in self.with_role(role_name) if n.name == name]

    def buttons(self):
        return {name: self.named("push button", name) for name in BUTTONS}


def check_buttons(window, expected, report, when):
    found = window.buttons()
    for name in BUTTONS:
        nodes = found[name]
        if not report.check(len(nodes) == 1, f"button \"{name}\" reads by its caption ({when})",
                            f"found {len(nodes)}"):
            continue
        want = expected[name]
        got = enabled(nodes[0])
        report.check(got == want, f"button \"{name}\" is {'enabled' if want else 'disabled'} ({when})",
                     f"it reads as {'enabled' if got else 'disabled'}")


def check_idle(window, report):
    report.section("The idle window")
    frames = [n for n in window.app if n is not None and n.name == WINDOW_TITLE]
    frame = one(frames, f"a top-level window reads \"{WINDOW_TITLE}\"", report)
    if frame is not None and role(frame) not in ("frame", "window", "dialog"):
        report.advise(f"the main window's role is \"{role(frame)}\", not \"frame\": a screen reader "
                      "may not present it as a window")

    check_buttons(window, IDLE, report, "idle")
    for name in BUTTONS:
        for node in window.buttons()[name]:
            if not states(node).contains(pyatspi.STATE_FOCUSABLE):
                report.advise(f"button \"{name}\" is not focusable")

    cells = {}
    for letter in "HTG":
        cell = one(window.named("label", f"{letter}: ?!"), f"memory cell reads \"{letter}: ?!\"", report)
        cells[letter] = cell
    greyed = [n.name for n in window.with_role("label") if n.name and not enabled(n)]
    if greyed:
        report.advise("these captions read as disabled (they are disabled labels drawn engraved): "
                      + ", ".join(f"\"{name}\"" for name in greyed))

    lines = []
    for number, text in enumerate(PROGRAM, start=1):
        # Review reads the row as it stands: the number ("строка 9"), then the code.
        one(window.named("label", f"строка {number}"), f"line number reads \"строка {number}\"",
            report)
        line = one(window.named("label", text), f"code line reads \"{text}\"", report)
        lines.append(line)
    running = [n for n in window.nodes if n.description == RUNNING]
    report.check(not running, f"no object is described \"{RUNNING}\" before a run",
                 ", ".join(n.name for n in running))

    screen = find_screen(window, report)
    if screen is not None:
        report.check(text_of(screen) == "", "the screen's text is empty", repr(text_of(screen)))
        report.check(states(screen).contains(pyatspi.STATE_READ_ONLY), "the screen reads as read-only")
        report.check(states(screen).contains(pyatspi.STATE_FOCUSABLE), "the screen takes focus")
        labelled = [r for r in screen.getRelationSet()
                    if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        if not screen.name and not labelled:
            report.advise("the screen text box has no accessible name and no labelled-by relation: "
                          "a screen reader announces only \"text, read only\" (the caption "
                          "\"Экран:\" beside it is a separate label)")
    for node in window.with_role("text"):
        if key(node) != key(screen) and not node.name and states(node).contains(pyatspi.STATE_FOCUSABLE):
            if text_of(node).startswith(PROGRAM[0]):
                report.advise("the program text box on the page \"Скопировать текст программы\" "
                              "has no accessible name")
    return cells, lines, screen


def find_screen(window, report):
    """The screen is the text box beside the caption "Экран:"."""
    captions = window.named("label", "Экран:")
    if not report.check(len(captions) == 1, "the caption \"Экран:\" reads", f"found {len(captions)}"):
        return None
    parent = captions[0].parent
    boxes = [parent.getChildAtIndex(i) for i in range(parent.childCount)]
    boxes = [b for b in boxes if b is not None and role(b) == "text"]
    if not report.check(len(boxes) == 1, "the screen reads as a text box beside \"Экран:\"",
                        f"found {len(boxes)}"):
        return None
    report.check("Text" in boxes[0].get_interfaces(), "the screen offers the Text interface")
    return boxes[0]


class Events:
    def __init__(self):
        self.seen = []
        self.announced = []  # (name, parent's role) of each notification shown
        self.order = []  # (type, object) of every event, as they came
        self.announcers = []  # the notifications shown, in order
        self.announcements = 0  # announcement events (Qt 6.8 and later)
        self.types = [NAME_CHANGED, DESCRIPTION_CHANGED, SHOWING, ANNOUNCEMENT]
        for event_type in self.types:
            pyatspi.Registry.registerEventListener(self.on_event, event_type)

    def on_event(self, event):
        source = event.source
        if source is None:
            return
        try:
            self.order.append((event.type, key(source)))
            if event.type.startswith(ANNOUNCEMENT):
                # The text travels with the event, from a notification in
                # the status bar.
                parent = source.parent
                self.announced.append((str(event.any_data), role(parent) if parent else ""))
                self.announcements += 1
                return
            if event.type.startswith(SHOWING):
                if event.detail1 == 1 and role(source) == "notification":
                    parent = source.parent
                    self.announced.append((source.name, role(parent) if parent else ""))
                    self.announcers.append(key(source))
                return
            self.seen.append((event.type, key(source), source.name, source.description))
        except GLib.Error:
            pass

    def clear(self):
        self.seen.clear()
        self.announced.clear()
        self.order.clear()
        self.announcers.clear()
        self.announcements = 0

    def named_before_shown(self, node_key):
        """Whether the object's new name came before it showed itself: a
        screen reader reads the name when the show event comes."""
        shown = [i for i, (t, k) in enumerate(self.order) if k == node_key and t.startswith(SHOWING)]
        named = [i for i, (t, k) in enumerate(self.order) if k == node_key and t == NAME_CHANGED]
        return bool(shown) and bool(named) and named[0] < shown[0]

    def has(self, event_type, node, name=None, description=None):
        return any(t == event_type and k == key(node)
                   and (name is None or n == name)
                   and (description is None or d == description)
                   for t, k, n, d in self.seen)

    def close(self):
        for event_type in self.types:
            pyatspi.Registry.deregisterEventListener(self.on_event, event_type)


def run(args):
    report = Report(args.strict)
    print(f"Looking for the application \"{APP_NAME}\" on the accessibility bus...")
    app = find_application(args.timeout, args.pid)
    if app is None:
        if not alive(args.pid):
            print("  FAIL  the program ended before it appeared")
        else:
            print(f"  FAIL  no application \"{APP_NAME}\" on the accessibility desktop after "
                  f"{args.timeout:.0f} s (is the Qt AT-SPI bridge on?)")
        return 2
    print(f"  ok    found \"{app.name}\" ({app.childCount} top-level windows)")

    # Wait until the window's controls have been created and exposed.
    window = Window(app, report)
    pump(args.timeout, lambda: (window.refresh(), len(window.named("push button", "Start")) == 1)[1])

    cells, lines, screen = check_idle(window, report)
    if None in cells.values() or None in lines or screen is None:
        return finish(report)

    events = Events()
    # Give the program time to learn of the new listeners: it sends events
    # only of the kinds some client listens to.
    pump(1.0)

    report.section("Start: line 9 runs")
    events.clear()
    start = window.buttons()["Start"][0]
    if press(start, report, "Start"):
        pump(args.timeout, lambda: events.has(NAME_CHANGED, cells["G"], name="G: 9.8")
                   and events.has(DESCRIPTION_CHANGED, lines[8], description=RUNNING)
                   and text_of(screen).startswith(PROMPT))
        report.check(events.has(NAME_CHANGED, cells["G"], name="G: 9.8"),
                     f"event {NAME_CHANGED} from cell G, which now reads \"G: 9.8\"",
                     f"cell G reads \"{cells['G'].name}\"")
        report.check(events.has(DESCRIPTION_CHANGED, lines[8], description=RUNNING),
                     f"event {DESCRIPTION_CHANGED} from line 9, now described \"{RUNNING}\"",
                     f"line 9 is described \"{lines[8].description}\"")
        report.check(text_of(screen) == PROMPT + "\n", f"the screen's text is the prompt \"{PROMPT}\"",
                     repr(text_of(screen)))
        report.check(cells["G"].name == "G: 9.8", "cell G reads \"G: 9.8\"", cells["G"].name)
        pump(args.timeout, lambda: events.announced)
        report.check((ANNOUNCED_AFTER_START, "status bar") in events.announced,
                     f"a status bar announces \"{ANNOUNCED_AFTER_START}\" (an announcement, "
                     f"or a notification in it that shows itself)", f"announced: {events.announced}")
        if not events.announcements:
            report.check(bool(events.announcers) and events.named_before_shown(events.announcers[0]),
                         "the notification's new name came before its show event",
                         f"events: {events.order}")
        described = [n.name for n in lines if n.description == RUNNING]
        report.check(described == [lines[8].name], f"only line 9 is described \"{RUNNING}\"",
                     f"described: {described}")
        check_buttons(window, STEPPING, report, "stepping")

    report.section("Next: line 10 asks for the height in a dialog")
    events.clear()
    dialog = None
    if press(window.buttons()["Next"][0], report, "Next"):
        dialogs = []

        def dialog_shown():
            dialogs[:] = [w for w in app if w is not None and role(w) == "dialog"
                          and states(w).contains(pyatspi.STATE_SHOWING)]
            return bool(dialogs)

        pump(args.timeout, dialog_shown)
        dialog = one(dialogs, "a dialog is shown", report)
    if dialog is not None:
        report.check(dialog.name == "Ввод числа", "the dialog reads \"Ввод числа\"", dialog.name)
        pump(args.timeout, lambda: events.has(DESCRIPTION_CHANGED, lines[9], description=RUNNING))
        report.check(events.has(DESCRIPTION_CHANGED, lines[9], description=RUNNING),
                     f"event {DESCRIPTION_CHANGED} from line 10, now described \"{RUNNING}\"")
        report.check(events.has(DESCRIPTION_CHANGED, lines[8], description=""),
                     "event from line 9, no longer described")
        inside = list(descendants(dialog))
        prompt = one([n for n in inside if role(n) == "label" and n.name == PROMPT],
                     f"the dialog's prompt reads \"{PROMPT}\"", report)
        edit = one([n for n in inside if role(n) == "text"], "the dialog has one text box", report)
        ok = one([n for n in inside if role(n) == "push button" and n.name == "OK"],
                 "the dialog's button \"OK\" reads", report)
        one([n for n in inside if role(n) == "push button" and n.name == "Cancel"],
            "the dialog's button \"Cancel\" reads", report)
        if edit is not None:
            report.check(edit.name == PROMPT, "the text box reads by the prompt", edit.name)
            pump(args.timeout, lambda: states(edit).contains(pyatspi.STATE_FOCUSED))
            report.check(states(edit).contains(pyatspi.STATE_FOCUSED), "the text box has the focus")
            report.check(states(edit).contains(pyatspi.STATE_EDITABLE), "the text box is editable")
            labelled = [r.getTarget(i) for r in edit.getRelationSet()
                        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                        for i in range(r.getNTargets())]
            report.check(prompt is not None and any(key(t) == key(prompt) for t in labelled),
                         "the text box is labelled by the prompt")
        if edit is not None and ok is not None:
            report.check(edit.queryEditableText().setTextContents(HEIGHT),
                         f"the height \"{HEIGHT}\" is entered through EditableText")
            report.check(text_of(edit) == HEIGHT, f"the text box reads \"{HEIGHT}\"", text_of(edit))
            events.clear()
            if press(ok, report, "OK"):
                echoed = PROMPT + HEIGHT + "\n"
                pump(args.timeout, lambda: events.has(NAME_CHANGED, cells["H"], name=f"H: {HEIGHT}")
                     and text_of(screen) == echoed)
                report.check(events.has(NAME_CHANGED, cells["H"], name=f"H: {HEIGHT}"),
                             f"event {NAME_CHANGED} from cell H, which now reads \"H: {HEIGHT}\"",
                             f"cell H reads \"{cells['H'].name}\"")
                report.check(text_of(screen) == echoed, f"the screen echoes the height: {echoed!r}",
                             repr(text_of(screen)))

    report.section("Stop: back to the idle picture")
    events.clear()
    if press(window.buttons()["Stop"][0], report, "Stop"):
        pump(args.timeout, lambda: events.has(NAME_CHANGED, cells["H"], name="H: ?!")
             and events.has(NAME_CHANGED, cells["G"], name="G: ?!"))
        for letter in "HTG":
            report.check(cells[letter].name == f"{letter}: ?!", f"cell {letter} reads \"{letter}: ?!\"",
                         cells[letter].name)
        report.check(events.has(NAME_CHANGED, cells["G"], name="G: ?!"),
                     f"event {NAME_CHANGED} from cell G, back to \"G: ?!\"")
        described = [n.name for n in lines if n.description == RUNNING]
        report.check(not described, f"no line is described \"{RUNNING}\"", f"described: {described}")
        window.refresh()
        check_buttons(window, IDLE, report, "after Stop")

    events.close()
    report.section("The program")
    report.check(alive(args.pid), "it still runs after the checks")
    return finish(report)


def watchdog(limit):
    """Ends the process, with a failure that says so, once it has run for
    `limit` seconds, wherever it waits (an AT-SPI call to a program that
    hangs blocks the main thread). Python's own fault handler follows a few
    seconds later, should even the message not get through."""
    def expire():
        print(f"\na11y check FAILED: it did not end within {limit:.0f} s", flush=True)
        faulthandler.dump_traceback(all_threads=True)
        os._exit(1)

    timer = threading.Timer(limit, expire)
    timer.daemon = True
    timer.start()
    faulthandler.dump_traceback_later(limit + 10, exit=True)


def finish(report):
    print()
    if report.failures:
        print(f"a11y check FAILED: {report.failures} failure(s), {report.advisories} advisory note(s)")
        return 1
    print(f"a11y check passed ({report.advisories} advisory note(s))")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--timeout", type=float, default=30.0,
                        help="seconds to wait for each expected change (default 30)")
    parser.add_argument("--strict", action="store_true", help="count advisories as failures")
    parser.add_argument("--pid", type=int, help="the program's process id, to notice if it ends")
    parser.add_argument("--limit", type=float, default=150.0,
                        help="seconds the whole check may take (default 150)")
    args = parser.parse_args()
    watchdog(args.limit)
    sys.exit(run(args))


if __name__ == "__main__":
    main()
