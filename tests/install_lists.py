#!/usr/bin/python3
"""Each lane's scripts call only commands that its own package lists bring.

    tests/install_lists.py LANE...

A lane is a command a person or CI runs (the test command, the Windows and
web builds, the Debian root) with the scripts, CMake files and harnesses it
reaches. Every external command found in them must come from a package of
the lane's lists in scripts/deps.sh, from what those packages depend on, or
from what every Debian system has (Essential and Priority: required, which a
minbase root holds). A command that is here only because something else put
it here would be missing on a brand-new machine: that fails, as does a
command that is not installed at all (the lane could not run here either),
and so does a script's name for a file of ours that is not there.
Run after the lane's own `scripts/deps.sh LANE`.
"""

import glob
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))

# The lanes: the lists they install, and where they start. The project's own
# CMakeLists.txt names scripts only in descriptions: its files are named here.
LANES = {
    "test": (["test"], ["scripts/test.sh", "CMakeLists.txt", "cmake/Packaging.cmake",
                        "tests/CMakeLists.txt"]),
    "run": (["run", "virtual"], ["scripts/run.sh"]),
    "windows": (["windows"], ["scripts/windows.sh", "CMakeLists.txt", "cmake/WindowsProgram.cmake"]),
    "web": (["web"], ["scripts/web.sh", "CMakeLists.txt", "cmake/WebProgram.cmake",
                      "tests/web/CMakeLists.txt", "tests/web/*.py"]),
    "root": (["root"], ["scripts/debian-root.sh"]),
}
# What a lane runs elsewhere, with a list of its own: the root runs the test
# command inside itself.
ELSEWHERE = {"root": {"scripts/test.sh"}}
# sudo: how a user who is not root installs anything at all.
ANYWHERE = {"sudo"}

SHELL_WORDS = set("""
    if then else elif fi for while until do done case esac in function select time
    ! [ [[ ]] { } alias bg bind break builtin caller cd command compgen complete
    continue declare dirs disown echo enable eval exec exit export false fc fg
    getopts hash help history jobs kill let local logout mapfile popd printf pushd
    pwd read readarray readonly return set shift shopt source suspend test times
    trap true type typeset ulimit umask unalias unset wait . : coproc
""".split())
COMMAND_NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9_.+-]*$")
# A path from the repository's top: on its own, or after $root/, ../ or ${...}/.
REFERENCE = re.compile(r"(?:^|(?<=[\s\"'=(])|(?<=\$root/)|(?<=\.\./)|(?<=\}/))"
                       r"((?:scripts|tests|cmake|bench|qt)/[\w./-]+\.(?:sh|py|cmake))", re.M)
CMAKE_LOCAL = re.compile(r"\$\{CMAKE_CURRENT_SOURCE_DIR\}/([\w./-]+\.(?:sh|py|cmake))")


def lane_files(starts, elsewhere=(), missing=None):
    """The lane's files: its starts and every file they name, in turn; the
    names of files that are not there go into missing."""
    todo = []
    for start in starts:
        todo += sorted(glob.glob(os.path.join(ROOT, start)))
    seen = []
    while todo:
        path = todo.pop(0)
        if path in seen or os.path.relpath(path, ROOT) in elsewhere:
            continue
        if not os.path.isfile(path):
            if missing is not None:
                missing.add(os.path.relpath(path, ROOT))
            continue
        seen.append(path)
        # This check names every lane's scripts, and runs none of them.
        if os.path.relpath(path, ROOT) in ("CMakeLists.txt", "tests/install_lists.py"):
            continue
        text = "\n".join(strip_comment(line) for line in open(path, encoding="utf-8"))
        todo += [os.path.join(ROOT, name) for name in REFERENCE.findall(text)]
        if path.endswith("CMakeLists.txt"):
            todo += [os.path.normpath(os.path.join(os.path.dirname(path), name))
                     for name in CMAKE_LOCAL.findall(text)]
    return seen


def substitutions(line):
    """The line with each $( ... ) cut out, and the commands inside them."""
    inner, out, i = [], [], 0
    while i < len(line):
        if line.startswith("$(", i) and not line.startswith("$((", i):
            depth, j = 1, i + 2
            while j < len(line) and depth:
                depth += {"(": 1, ")": -1}.get(line[j], 0)
                j += 1
            body = line[i + 2:j - 1]
            inner.append(body)
            out.append(" q ")
            i = j
        else:
            out.append(line[i])
            i += 1
    return "".join(out), inner


def strip_comment(line):
    quote = None
    for i, c in enumerate(line):
        if quote:
            if c == quote:
                quote = None
        elif c in "'\"":
            quote = c
        elif c == "#" and (i == 0 or line[i - 1] in " \t;"):
            return line[:i]
    return line


def shell_logical_lines(text):
    """Lines with continuations joined, heredoc bodies and array literals left out."""
    lines, pending, heredoc, array_depth = [], "", None, 0
    for raw in text.splitlines():
        if heredoc:
            if raw.strip() == heredoc:
                heredoc = None
            continue
        line = strip_comment(raw)
        if array_depth:
            array_depth += line.count("(") - line.count(")")
            continue
        match = re.match(r"^\s*(?:local\s+|declare\s+-\w+\s+)?\w+\+?=\((.*)$", line)
        if match and match.group(1).count("(") + 1 > match.group(1).count(")"):
            array_depth = 1 + match.group(1).count("(") - match.group(1).count(")")
            continue
        marker = re.search(r"<<-?\s*['\"]?(\w+)['\"]?", line)
        if marker:
            heredoc = marker.group(1)
        if line.rstrip().endswith("\\"):
            pending += line.rstrip()[:-1] + " "
            continue
        lines.append(pending + line)
        pending = ""
    return lines


def shell_functions(text):
    return set(re.findall(r"^\s*(?:function\s+)?([\w-]+)\s*\(\)", text, re.M))


def shell_commands(text, functions):
    """The words in command position of a shell script, but its functions."""
    found = set()
    in_case = 0
    queue = shell_logical_lines(text)
    while queue:
        line = queue.pop(0)
        line, inner = substitutions(line)
        queue += inner
        if re.search(r"\bcase\b.*\bin\s*$", line):
            in_case += 1
            continue
        if re.match(r"^\s*esac\b", line):
            in_case -= 1
            continue
        if in_case:  # a pattern before its commands
            line = re.sub(r"^\s*\(?[^()\"']*\)", "", line)
        # Quoted text holds no commands but the substitutions cut out above;
        # nor do one-line arrays and redirections.
        line = re.sub(r"'[^']*'", " q ", line)
        line = re.sub(r'"(?:\\.|[^"\\])*"', " q ", line)
        line = re.sub(r"\w+\+?=\([^()]*\)", " ", line)
        line = re.sub(r"\$?\(\((?:[^()]|\([^()]*\))*\)\)", " q ", line)
        line = re.sub(r"[0-9]*[<>]&[0-9-]+|&>>?", " ", line)
        for part in re.split(r"&&|\|\||[;|&(){}`]", line):
            words = part.split()
            while words and (re.match(r"^\w+(\[[^]]*\])?\+?=", words[0]) or words[0] in
                             ("!", "then", "do", "else", "elif", "if", "while", "until", "exec", "time")):
                words.pop(0)
            if not words:
                continue
            word = words[0]
            if word in SHELL_WORDS or word in functions or word.startswith("$") or word == "q":
                continue
            if word.startswith("/"):
                found.add(word)
            elif COMMAND_NAME.match(word) and "/" not in word:
                found.add(word)
    return found


def python_commands(text):
    calls = re.findall(
        r"(?:run|Popen|check_output|check_call|call|which)\(\s*\[?\s*[\"']([A-Za-z/][\w./+-]*)[\"']", text)
    return {c for c in calls if c.startswith("/") or COMMAND_NAME.match(c)}


def cmake_commands(text):
    found = set(re.findall(r"execute_process\(\s*COMMAND\s+([A-Za-z/][\w./+-]*)", text))
    found |= set(re.findall(r"find_program\(\s*\w+\s+(?:NAMES\s+)?([A-Za-z][\w.+-]*)", text))
    if re.search(r"find_package\(\s*PkgConfig\b", text):
        found.add("pkg-config")
    return {c for c in found if not c.startswith("$")}


def commands_of(path, functions):
    text = open(path, encoding="utf-8").read()
    if path.endswith(".py"):
        return python_commands(text)
    if path.endswith((".cmake", "CMakeLists.txt")):
        return cmake_commands(text)
    return shell_commands(text, functions)


def installed_packages():
    """Each installed package's dependencies, and the base every system has."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f=${db:Status-Abbrev}\t${Package}\t${Pre-Depends}, ${Depends}\t"
         "${Provides}\t${Essential}\t${Priority}\n"],
        capture_output=True, text=True, check=True).stdout
    depends, provides, base = {}, {}, set()
    for line in out.splitlines():
        status, name, deps, provided, essential, priority = line.split("\t")
        if not status.startswith("ii"):
            continue
        depends[name] = [[re.sub(r"[\s(:].*", "", alt.strip()) for alt in group.split("|")]
                         for group in deps.split(",") if group.strip()]
        for virtual in provided.split(","):
            if virtual.strip():
                provides.setdefault(re.sub(r"[\s(].*", "", virtual.strip()), []).append(name)
        if essential == "yes" or priority == "required":
            base.add(name)
    return depends, provides, base


def closure(roots, depends, provides):
    seen, todo = set(), list(roots)
    while todo:
        name = todo.pop()
        for real in [name] + provides.get(name, []):
            if real in depends and real not in seen:
                seen.add(real)
                for group in depends[real]:
                    todo += [alt for alt in group if alt in depends or alt in provides]
    return seen


def owners(paths):
    """The package that installed each path (merged /usr or not, link or target)."""
    forms = {}
    for path in paths:
        for candidate in (path, os.path.realpath(path)):
            for form in (candidate, re.sub(r"^/usr(/s?bin/)", r"\1", candidate),
                         re.sub(r"^/(s?bin/)", r"/usr/\1", candidate)):
                forms.setdefault(path, []).append(form)
    everything = sorted({form for path_forms in forms.values() for form in path_forms})
    out = subprocess.run(["dpkg-query", "-S"] + everything, capture_output=True, text=True).stdout
    owned = {}
    for line in out.splitlines():
        packages, _, file = line.partition(": ")
        owned.setdefault(file.strip(), packages.split(",")[0].split(":")[0].strip())
    return {path: next((owned[f] for f in path_forms if f in owned), None)
            for path, path_forms in forms.items()}


def main(lanes):
    depends, provides, base = installed_packages()
    everywhere = closure(base, depends, provides)
    failures = []
    for lane in lanes:
        lists, starts = LANES[lane]
        packages = subprocess.run([os.path.join(ROOT, "scripts/deps.sh"), "--list"] + lists,
                                  capture_output=True, text=True, check=True).stdout.split()
        brought = closure(packages, depends, provides) | everywhere
        missing = set()
        files = lane_files(starts, ELSEWHERE.get(lane, ()), missing)
        failures += [f"[{lane}] a script names {name}, which is not there" for name in sorted(missing)]
        functions = set()
        for path in files:
            functions |= shell_functions(open(path, encoding="utf-8").read())
        commands = {}
        for path in files:
            for command in commands_of(path, functions):
                commands.setdefault(command, os.path.relpath(path, ROOT))
        found = {}
        for command, where in sorted(commands.items()):
            if command in ANYWHERE:
                continue
            path = command if command.startswith("/") else shutil.which(command)
            if path and os.path.exists(path):
                found[command] = path
            else:
                failures.append(f"[{lane}] {where} calls {command}, which is not installed here")
        owner = owners(found.values())
        for command, path in sorted(found.items()):
            where, package = commands[command], owner[path]
            if package is None:
                failures.append(f"[{lane}] {where} calls {command} ({path}), which no package installed")
            elif package not in brought:
                failures.append(f"[{lane}] {where} calls {command}, from {package}, "
                                f"which the lists {' '.join(lists)} do not bring")
        print(f"install_lists: [{lane}] {len(commands)} commands in {len(files)} files")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    unknown = [lane for lane in sys.argv[1:] if lane not in LANES]
    if not sys.argv[1:] or unknown:
        print(f"usage: tests/install_lists.py {'|'.join(LANES)}...", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1:]))
