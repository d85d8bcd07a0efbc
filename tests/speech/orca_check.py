#!/usr/bin/python3
"""Drives the program with keys, as a blind student does, and checks what Orca says.

Run by tests/speech/orca-check.sh inside its display and session, with Orca and
the program started. The speech log holds one line per utterance Orca gives
its voice, per key echo and per cut-off of the voice's queue
("<time>\tSAY\t...", "<time>\tECHO\t...", "<time>\tSTOP"). The voice's
queue is followed from that log and the length each utterance takes to say
in Russian (tests/speech/speech_length.py): so the checks that the news keeps up
hold on a loaded machine, where events come late but the voice speaks at
its own pace.

Each expectation waits generously for what Orca says, but gives up at once
when a later expected utterance has already come, or when Orca has had the
program's announcement for a few seconds without saying the expected text.
A missing utterance ends the check: the keys after it would meet a program
out of step, each waiting in vain. The whole check has a time limit
(--limit), after which it fails, saying where it was.
Exit status: 0 when every check passed, 1 otherwise.
"""

import argparse
import faulthandler
import os
import re
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import speech_length  # noqa: E402

WINDOW_TITLE = "Линейный алгоритм. Время падения."
NEWS_LIMIT = 4.5  # seconds: "about 4 s" to say one step's news
END_LIMIT = 3.0  # seconds from the end of a timed run to its news being spoken
STAMP = re.compile(r"^\d+\.\d+\t")
SAID_LINE = re.compile(r"^(\d+\.\d+)\t(SAY|ECHO|STOP)(?:\t(.*))?$", re.DOTALL)
NOTIFICATION_EVENT = re.compile(r"object:state-changed:showing.*notification", re.IGNORECASE)


class Speech:
    """What Orca said, read from its speech log as it grows."""

    def __init__(self, log, debug_log, alive):
        self.log = log
        self.debug_log = debug_log
        self.alive = alive
        self.entries = []  # (time, text or None for a cut-off)
        self.echoes = []  # (time, key's name)
        self._offset = 0
        self._debug_offset = 0
        self._pending = []
        self.notifications = []  # times at which Orca got a notification event

    def read(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            f.seek(self._offset)
            chunk = f.read()
            complete = chunk.rfind("\n") + 1
            self._offset += len(chunk[:complete].encode("utf-8"))
        # An utterance may hold line breaks: a line without a time stamp
        # goes on the one before it.
        for line in chunk[:complete].splitlines():
            stamp = STAMP.match(line)
            if stamp:
                self._pending.append(line)
            elif self._pending:
                self._pending[-1] += "\n" + line
        # Orca's log writes each entry whole, line breaks and all.
        while self._pending:
            self._add(self._pending.pop(0))

    def _add(self, entry):
        m = SAID_LINE.match(entry)
        if not m:
            return
        sent, kind, text = float(m.group(1)), m.group(2), m.group(3) or ""
        if kind == "ECHO":
            self.echoes.append((sent, text))
        else:
            self.entries.append((sent, text if kind == "SAY" else None))

    def said(self, since=0):
        return [(t, text) for t, text in self.entries[since:] if text is not None]

    def mark(self):
        self.read()
        return len(self.entries)


class CheckEnded(Exception):
    """An expected utterance did not come: the check ends there."""


def watchdog(limit, name):
    """Ends the process, with a failure that says so, once it has run for
    `limit` seconds, wherever it waits (an AT-SPI call to a program that
    hangs blocks the main thread). Python's own fault handler follows a few
    seconds later, should even the message not get through."""
    def expire():
        print(f"\n{name}: FAILED: the check did not end within {limit:.0f} s", flush=True)
        faulthandler.dump_traceback(all_threads=True)
        os._exit(1)

    timer = threading.Timer(limit, expire)
    timer.daemon = True
    timer.start()
    faulthandler.dump_traceback_later(limit + 10, exit=True)


class Check:
    def __init__(self, speech, args):
        self.speech = speech
        self.args = args
        self.failures = 0
        self.passes = 0
        self.mark = self.key_mark = speech.mark()
        self.key_time = time.time()
        self.news = []  # (utterance, key time, sent time)

    def ok(self, what):
        self.passes += 1
        print(f"  ok    {what}", flush=True)

    def fail(self, what, detail=""):
        self.failures += 1
        print(f"  FAIL  {what}", flush=True)
        if detail:
            print("        " + detail.replace("\n", "\n        "), flush=True)

    def listen(self):
        """Waits, as a patient student does, until the voice has said all
        Orca gave it, by the voice's queue followed from the log."""
        self.speech.read()
        _, _, queue_end = voice_queue(self.speech)
        time.sleep(min(max(0.0, queue_end - time.time()), self.args.timeout) + 0.3)

    def press(self, key, patient=True):
        if patient:
            self.listen()
        self.mark = self.key_mark = self.speech.mark()
        self.key_time = time.time()
        print(f"key {key}", flush=True)
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=False)

    def hear(self, *texts, timeout=None, news=False, exact=False, any_order=False):
        """Waits for the texts, in order, among what Orca says after the
        last key; each is a part of one utterance (the whole of it with
        exact). With any_order, in any order after the key."""
        timeout = timeout or self.args.timeout
        deadline = time.time() + timeout
        # Orca ends an utterance with a full stop of its own.
        matches = lambda text, said: said.rstrip(".") == text if exact else text in said
        if any_order:
            self.mark = self.key_mark
        while True:
            self.speech.read()
            said = self.speech.said(self.mark)
            found, position = [], 0
            for text in texts:
                start = 0 if any_order else position
                hit = next((i for i in range(start, len(said)) if matches(text, said[i][1])), None)
                if hit is None:
                    break
                found.append(said[hit])
                position = max(position, hit + 1)
            if len(found) == len(texts):
                for text, (sent, utterance) in zip(texts, found):
                    self.ok(f"Orca said \"{text}\"" if text == utterance
                            else f"Orca said \"{text}\" (in \"{utterance}\")")
                    if news is True or (news and text in news):
                        self.news.append((utterance, self.key_time, sent))
                last = max(found, key=lambda f: f[0])
                self.mark = self.speech.entries.index(last, self.mark) + 1
                return True
            missing = texts[len(found)]
            later = [] if any_order else [
                t for t in texts[len(found) + 1:] if any(matches(t, s) for _, s in said[position:])]
            reason = None
            if later:
                reason = f"\"{later[0]}\" came, but not \"{missing}\" before it"
            elif not self.speech.alive():
                reason = "Orca or the program has ended"
            elif time.time() > deadline:
                reason = f"nothing said it within {timeout:.0f} s"
            else:
                newest = [t for t in self.speech.notifications if t >= self.key_time]
                if newest and time.time() - newest[-1] > self.args.quiet and said and \
                        time.time() - said[-1][0] > self.args.quiet:
                    reason = (f"Orca had the program's announcement and has been quiet for "
                              f"{self.args.quiet:.0f} s")
            if reason:
                self.fail(f"Orca did not say \"{missing}\": {reason}",
                          "Orca said, since the last key:\n"
                          + ("\n".join(f"'{s}'" for _, s in said) or "(nothing)"))
                raise CheckEnded(missing)
            time.sleep(0.05)

    def never_twice(self, what):
        """No code line and no cell heard twice for one key."""
        self.quiet(1.5)
        said = [text for _, text in self.speech.said(self.key_mark)]
        for pattern in (r"строка \d+", r"\b[HTG] = ", r"\bwrite|readln|sqrt"):
            hits = [s for s in said for _ in re.findall(pattern, s)]
            if len(hits) > 1:
                self.fail(f"{what}: \"{pattern}\" heard {len(hits)} times for one key", "\n".join(said))
                return
        self.ok(f"{what}: nothing heard twice")

    def click(self, button, centres):
        """A sighted helper's click on a run button."""
        self.mark = self.key_mark = self.speech.mark()
        self.key_time = time.time()
        print(f"click {button}", flush=True)
        x, y = centres[button]
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=False)

    def quiet(self, seconds):
        """Lets Orca finish speaking (for the checks that look at all it said)."""
        time.sleep(seconds)
        self.speech.read()


def button_centres(names):
    """Where the buttons stand on the screen, found through AT-SPI as a
    screen reader finds them."""
    import pyatspi  # only here: the rest runs without the accessibility bus

    centres = {}
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "applefall":
            continue
        for node in pyatspi.findAllDescendants(
                app, lambda n: n.name in names and n.getRoleName() in ("push button", "button")):
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            centres[node.name] = (box.x + box.width // 2, box.y + box.height // 2)
    missing = [n for n in names if n not in centres]
    if missing:
        raise RuntimeError(f"no button {missing} on the screen")
    return centres


def dialog_open(name, timeout):
    """Waits until the program shows an active dialog of that name, as a
    sighted helper sees it before typing."""
    import pyatspi

    deadline = time.time() + timeout
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "applefall":
                continue
            for window in app:
                if window is not None and window.name == name \
                        and window.getState().contains(pyatspi.STATE_ACTIVE):
                    return True
        time.sleep(0.2)
    return False


def mouse_run(check, speech, args):
    """Clicks a few seconds apart (later when the program is slow to show
    the step, as a helper who looks before clicking): every step's news is
    said, none lost to a newer one while the screen reader is behind."""
    centres = button_centres(["Start", "Next"])
    since = speech.mark()
    steps = [("Start", "строка 9 G = 9,8 на экране Введите высоту ветки"),
             ("Next", None),
             (None, "строка 10 H = 10 на экране 10"),
             ("Next", "строка 11 из H и G T = 1,4286"),
             ("Next", "строка 12 из T на экране Время падения 1,4с"),
             ("Next", "Программа закончена")]
    for button, expected in steps:
        began = time.time()
        if button:
            check.click(button, centres)
        else:  # the height, typed into the dialog
            check.key_mark = check.mark = speech.mark()
            for key in ("1", "0", "Return"):
                subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=False)
        if expected:
            check.hear(expected)
        elif dialog_open("Ввод числа", args.timeout):
            check.ok("with the mouse, the height dialog opens")
        else:
            check.fail("with the mouse, the height dialog did not open")
        time.sleep(max(0.0, args.click_gap - (time.time() - began)))
    cut = sum(1 for _, t in speech.entries[since:] if t is None)
    print(f"  figure: {cut} cut-offs of the voice's queue in the mouse run "
          f"(Orca cuts its speech at every click)", flush=True)


_lengths = {}


def say_length(text):
    """Seconds the voice takes to say text, as estimated once per text."""
    if text not in _lengths:
        _lengths[text] = speech_length.seconds(speech_length.spoken_text(text, _symbols()))
    return _lengths[text]


def _symbols():
    if not hasattr(_symbols, "table"):
        _symbols.table = speech_length.load_symbols()
    return _symbols.table


def voice_queue(speech):
    """Follows the voice's queue through the whole log: each utterance
    starts when it was sent or when the one before it ends, whichever is
    later; a cut-off throws away the queue. Returns the start of each
    utterance, by (sent, text), and the utterances cut off before their end
    as (text, start, end, cut)."""
    timeline = sorted([(t, text, False) for t, text in speech.entries]
                      + [(t, text, True) for t, text in speech.echoes], key=lambda e: e[0])
    queue_end = 0.0
    playing = []
    starts = {}
    cut = []
    for sent, text, echo in timeline:
        if text is None:
            cut += [(said, start, end, sent) for start, end, said in playing if end > sent]
            playing = []
            queue_end = sent
            continue
        start = max(sent, queue_end)
        queue_end = start + say_length(text)
        playing = [p for p in playing if p[1] > sent] + [(start, queue_end, text)]
        if not echo:
            starts[(sent, text)] = start
    return starts, cut, queue_end


def queue_report(speech, check, since, end_text):
    """Checks, on the voice's queue, that no news was cut off unheard, and
    gives the time from the end message being sent to its
    being spoken."""
    starts, cut, _ = voice_queue(speech)
    first = speech.entries[0][0] if speech.entries else 0.0
    news = {text for text, _, _ in check.news}
    lost = [c for c in cut if c[0] in news]
    for said, start, end, at in lost:
        check.fail(f"news cut off unheard: \"{said}\"",
                   f"it would have been spoken from {start - first:.1f} s to {end - first:.1f} s; "
                   f"the queue was cut at {at - first:.1f} s")
    if not lost:
        check.ok("no news was cut off unheard, by hand or timed")
    ends = [(sent, text) for sent, text in speech.entries[since:] if text == end_text]
    if not ends:
        check.fail("the end of the timed run was not heard")
    else:
        sent = ends[0][0]
        late = starts[ends[0]] - sent
        print(f"  figure: the end message began {late:.1f} s after the program "
              f"said it (voice queue followed from the log):", flush=True)
        if late <= END_LIMIT:
            check.ok(f"the end of a timed run is heard within {END_LIMIT:.0f} s")
        else:
            check.fail(f"the end of a timed run is heard {late:.1f} s after it was said "
                       f"(at most {END_LIMIT:.0f} s)")
        print("\n".join(f"          {t - sent:+6.1f} s " + (f"'{x}'" if x is not None else "STOP")
                        for t, x in speech.entries[since:]), flush=True)


def news_lengths(check):
    symbols = speech_length.load_symbols()
    seen = set()
    print("\nNews lengths (espeak-ng -v ru -s 175, after speech-dispatcher's symbol names):")
    starts, _, _ = voice_queue(check.speech)
    for utterance, key_time, sent in check.news:
        if utterance in seen:
            continue
        seen.add(utterance)
        length = say_length(utterance)
        begins = starts.get((sent, utterance), sent) - key_time
        print(f"  figure: {length:.2f} s  '{utterance}'  (begins {begins:.1f} s after its key)")
        if length > NEWS_LIMIT:
            check.fail(f"the news \"{utterance}\" takes {length:.2f} s to say (at most {NEWS_LIMIT} s)")
    if all(say_length(u) <= NEWS_LIMIT for u in seen):
        check.ok(f"every news takes at most {NEWS_LIMIT} s to say")


def run(args):
    alive = lambda: all(os.path.exists(f"/proc/{pid}") for pid in args.pids)
    speech = Speech(args.speech_log, args.debug_log, alive)
    check = Check(speech, args)
    try:
        drive(check, speech, args)
    except CheckEnded as missing:
        print(f"\norca-check: ended at the missing \"{missing}\": {check.passes} passed, "
              f"{check.failures} failed")
        return 1
    print(f"\norca-check: {check.passes} passed, {check.failures} failed")
    return 1 if check.failures else 0


def drive(check, speech, args):

    print("The window comes up")
    # Orca names the window too, unless it was still starting when the
    # window came: the focus on the tabs it reads in any case.
    check.hear("Демонстрация", timeout=args.start_timeout)

    print("\nA run by hand")
    check.press("Tab")
    check.hear("Экран")
    check.press("Tab")
    check.hear("Start")
    check.press("space")
    check.hear("Next")
    check.hear("строка 9 G = 9,8 на экране Введите высоту ветки", news=True)
    check.never_twice("Start")
    check.press("space")
    check.hear("Ввод числа", "Введите высоту ветки")
    check.press("1")
    check.press("0", patient=False)
    check.press("Return", patient=False)
    check.hear("строка 10 H = 10 на экране 10", news=True)
    check.never_twice("OK in the height dialog")
    check.press("space")
    check.hear("строка 11 из H и G T = 1,4286", news=True)
    check.press("space")
    check.hear("строка 12 из T на экране Время падения 1,4с", news=True)
    check.press("space")
    check.hear("Программа закончена", "Start", news=("Программа закончена",), any_order=True)

    print("\nFlat review reads the code view's rows as they stand, each number once")
    check.quiet(2.0)
    check.press("KP_Home")  # flat review: the row above the buttons
    check.hear("строка 13 end", exact=True)
    check.press("KP_Home")
    check.hear("строка 12   writeln('Время падения: ',t:3:1,'с');", exact=True)
    check.press("Tab")  # leaves flat review
    check.press("shift+Tab")

    print("\nThe screen box, reached with Tab, reads its last line")
    check.quiet(2.0)  # the student listens to the end
    check.press("shift+Tab")
    check.hear("Экран", "Программа закончена")

    print("\nA run that fails at line 11")
    check.press("Tab")
    check.hear("Start")
    check.press("space")
    check.hear("строка 9 G = 9,8 на экране Введите высоту ветки", news=True)
    check.press("space")
    check.hear("Ввод числа")
    check.press("minus")
    check.press("1", patient=False)
    check.press("Return", patient=False)
    check.hear("строка 10 H = -1 на экране -1", news=True)
    check.press("space")
    check.hear("Invalid floating point operation.")
    check.press("Return")
    check.hear("строка 11 не выполнена, ошибка", news=True)

    print("\nPause starts the timer, which repeats the failing line; Pause again stops it")
    check.press("Tab")
    check.hear("Stop")
    check.press("Tab")
    check.hear("Pause")
    check.press("space")
    # The next tick's error box cuts this short: Orca stops speaking when
    # the window loses the focus.
    check.hear("таймер идёт")
    check.hear("Invalid floating point operation.")
    check.press("Return")
    check.hear("строка 11 не выполнена, ошибка", news=True)
    check.press("space")
    check.hear("Пауза, таймер остановлен", news=True)
    check.press("shift+Tab")
    check.hear("Stop")
    check.press("space")
    check.hear("Программа закончена", "Start", news=("Программа закончена",), any_order=True)

    print("\nA timed run")
    check.press("Tab")
    check.hear("Auto")
    check.press("space")
    # Timed, a step says its line's number alone. The dialog comes a second
    # later; Orca 48 may speak it before the news.
    check.hear("Pause", "Ввод числа", any_order=True)
    check.hear("9", news=True, exact=True, any_order=True)
    check.press("4")
    check.press("Return", patient=False)
    since = check.mark
    check.hear("10", "11", "12", news=True, exact=True, timeout=args.timeout * 2)
    # The end first, then where the focus went; an Orca far behind with its
    # events may take the focus first.
    check.hear("Программа закончена", "Start", news=("Программа закончена",), any_order=True)
    check.quiet(1.0)
    queue_report(speech, check, since, next((u for u, _, _ in reversed(check.news)
                                             if u.startswith("Программа закончена")), ""))

    print("\nA sighted helper drives with the mouse")
    check.quiet(2.0)
    mouse_run(check, speech, args)

    news_lengths(check)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--speech-log", required=True)
    parser.add_argument("--debug-log", required=True)
    parser.add_argument("--pid", dest="pids", type=int, action="append", default=[],
                        help="Orca's and the program's process ids, to notice if one ends")
    parser.add_argument("--timeout", type=float, default=30.0,
                        help="seconds to wait for an utterance at most (default 30)")
    parser.add_argument("--start-timeout", type=float, default=90.0)
    parser.add_argument("--click-gap", type=float, default=3.0,
                        help="seconds between the mouse clicks (default 3)")
    parser.add_argument("--quiet", type=float, default=4.0,
                        help="seconds of silence after the announcement that fail a missing line")
    parser.add_argument("--limit", type=float, default=420.0,
                        help="seconds the whole check may take (default 420)")
    args = parser.parse_args()
    watchdog(args.limit, "orca-check")
    sys.exit(run(args))


if __name__ == "__main__":
    main()
