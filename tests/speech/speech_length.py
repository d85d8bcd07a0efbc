#!/usr/bin/python3
"""How long Orca takes to say a text in Russian at its default rate.

    tests/speech/speech_length.py [--show] TEXT...

Prints the seconds each TEXT takes, one line each ("4.12<TAB>TEXT"). The
estimate follows the way the text reaches the voice: Orca names an ellipsis;
speech-dispatcher then replaces the symbols that Orca's default punctuation
level ("most") speaks by their Russian names, from its locale/ru symbol
files; espeak-ng's Russian voice says the result at 175 words a minute
(Orca's default rate) into a wav file, whose length without the silence at
its ends is the figure. --show also prints the text as the voice gets it.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import wave

SYMBOLS_DIR = "/usr/share/speech-dispatcher/locale/ru"
SYMBOL_FILES = ["symbols.dic", "orca.dic", "orca-chars.dic"]
LEVELS = {"none": 0, "some": 100, "most": 200, "all": 300, "char": 1000}
SPOKEN_LEVEL = LEVELS["most"]
ORCA_ELLIPSIS = re.compile("(\u2026|(?<!\\.)\\.{3,4}(?=(\\s|\\Z)))")
SPOKEN_ELLIPSIS = "многоточие"


def unescape(identifier):
    return {"\\0": "\0", "\\t": "\t", "\\n": "\n", "\\v": "\v", "\\f": "\f", "\\r": "\r",
            "\\#": "#", "\\\\": "\\"}.get(identifier, identifier)


def load_symbols():
    """(complex, simple): complex is [(regex, replacement, level, preserve)],
    simple maps a symbol to (replacement, level, preserve)."""
    complex_regexes = {}
    entries = {}
    for name in SYMBOL_FILES:
        path = os.path.join(SYMBOLS_DIR, name)
        if not os.path.exists(path):
            continue
        section = None
        with open(path, encoding="utf-8-sig") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                if line in ("complexSymbols:", "symbols:"):
                    section = line[:-1]
                    continue
                fields = line.split("\t")
                if section == "complexSymbols" and len(fields) >= 2:
                    complex_regexes[fields[0]] = fields[1]
                elif section == "symbols" and fields:
                    identifier = unescape(fields[0])
                    replacement = fields[1] if len(fields) > 1 else ""
                    level = fields[2].strip() if len(fields) > 2 and fields[2].strip() else "most"
                    preserve = fields[3].split("#")[0].strip() if len(fields) > 3 else "never"
                    level = level.split("#")[0].strip() or "most"
                    entries[identifier] = (replacement, LEVELS.get(level, 200), preserve)
    complex_symbols = [(re.compile(regex),) + entries[name]
                       for name, regex in complex_regexes.items() if name in entries]
    simple = {k: v for k, v in entries.items() if k not in complex_regexes}
    return complex_symbols, simple


def spoken_text(text, symbols):
    complex_symbols, simple = symbols
    text = ORCA_ELLIPSIS.sub(SPOKEN_ELLIPSIS + " ", text)

    def say(symbol, replacement, level, preserve):
        if level > SPOKEN_LEVEL:
            return symbol
        kept = symbol if preserve in ("always", "norep") else ""
        return f" {replacement} {kept}" if replacement else kept

    # Complex symbols (sentence and phrase endings, decimal marks, negative
    # numbers) first, each position once; then the single symbols, longest first.
    marks = {}
    for regex, replacement, level, preserve in complex_symbols:
        for m in regex.finditer(text):
            if not any(m.start() < e and s < m.end() for s, e in marks):
                marks[(m.start(), m.end())] = say(m.group(0), replacement, level, preserve)
    out = []
    i = 0
    singles = sorted(simple, key=len, reverse=True)
    while i < len(text):
        span = next(((s, e) for s, e in marks if s == i), None)
        if span:
            out.append(marks[span])
            i = span[1]
            continue
        for symbol in singles:
            if symbol.strip() and text.startswith(symbol, i) and not symbol.isalnum():
                out.append(say(symbol, *simple[symbol]))
                i += len(symbol)
                break
        else:
            out.append(text[i])
            i += 1
    return re.sub(r" +", " ", "".join(out)).strip()


def seconds(text):
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "out.wav")
        subprocess.run(["espeak-ng", "-v", "ru", "-s", "175", "-w", wav, "--", text], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with wave.open(wav) as w:
            width, frames, rate = w.getsampwidth(), w.readframes(w.getnframes()), w.getframerate()
    if width != 2:
        return len(frames) / width / rate
    samples = memoryview(frames).cast("h")
    loud = [n for n, s in enumerate(samples) if abs(s) > 300]
    return (loud[-1] - loud[0]) / rate if loud else 0.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--show", action="store_true", help="print the text the voice gets")
    parser.add_argument("texts", nargs="+")
    args = parser.parse_args()
    symbols = load_symbols()
    for text in args.texts:
        spoken = spoken_text(text, symbols)
        print(f"{seconds(spoken):.2f}\t{text}" + (f"\t[{spoken}]" if args.show else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
