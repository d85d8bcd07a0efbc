#!/usr/bin/env bash
# Start-up benchmark (not a test): the program against a minimal Qt Widgets
# window of the same size (bench/minimal.cpp), both built for release in
# build/bench with the project's flags and started under one virtual display
# with a session bus, as on a desktop.
#
#   scripts/bench-startup.sh [RUNS]      RUNS starts of each, default 10
#
# Measures, per program: the time from exec to the first paint of its window
# (bench/applefall_bench.cpp, the program's own start-up with a watch, and the
# minimal window with APPLEFALL_BENCH_EXIT_AFTER_PAINT=1 print the monotonic
# clock then and quit), the part of it after main(), and the peak resident memory
# (/usr/bin/time -v); prints the medians side by side and the ratios. Then
# counts each one's context switches while it sits idle for 10 s
# (APPLEFALL_BENCH_IDLE_SECONDS), and lists what the program opens and
# connects to while it starts (strace).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10}"
idle_seconds="${APPLEFALL_BENCH_IDLE_SECONDS:-10}"

if [ -z "${APPLEFALL_BENCH_INSIDE:-}" ]; then
    scripts/deps.sh
    cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DAPPLEFALL_BENCH=ON >/dev/null
    cmake --build build/bench --target applefall applefall_bench
    if [ ! -f build/bench/minimal/build.ninja ]; then
        cmake -S bench -B build/bench/minimal -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    cmake --build build/bench/minimal
    export APPLEFALL_BENCH_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session -- "$0" "$runs"
fi

export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8
exec /usr/bin/python3 - "$runs" "$idle_seconds" <<'PYTHON'
import os, re, signal, statistics, subprocess, sys, tempfile, time

runs, idle_seconds = int(sys.argv[1]), float(sys.argv[2])
programs = {
    "applefall": ("build/bench/applefall_bench", "Линейный алгоритм"),
    "minimal": ("build/bench/minimal/minimal", "Minimal"),
}
painted = re.compile(r"painted ([0-9.]+) ms after main, monotonic (\d+) ns")


def start_once(path):
    """One start to the first paint: (ms from exec, ms from main, peak RSS in KiB)."""
    with tempfile.NamedTemporaryFile("r") as usage:
        env = dict(os.environ, APPLEFALL_BENCH_EXIT_AFTER_PAINT="1")
        launched = time.monotonic_ns()
        out = subprocess.run(["/usr/bin/time", "-v", "-o", usage.name, path], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                             timeout=120, check=True).stdout
        m = painted.search(out)
        if not m:
            sys.exit(f"{path} printed no paint time: {out!r}")
        rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", usage.read()).group(1))
        return (int(m.group(2)) - launched) / 1e6, float(m.group(1)), rss


def switches(pid):
    """Context switches of every thread: {thread name: voluntary + involuntary}."""
    counts = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                status = dict(line.split(":", 1) for line in f if ":" in line)
        except OSError:
            continue
        n = int(status["voluntary_ctxt_switches"]) + int(status["nonvoluntary_ctxt_switches"])
        counts[f"{name}[{tid}]"] = n
    return counts


def idle(path, title):
    """Context switches per thread while the shown window sits idle."""
    proc = subprocess.Popen([path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # There is no window manager: give the window the input focus as one would.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title,
                        "windowfocus"], stdout=subprocess.DEVNULL, timeout=60, check=True)
        time.sleep(2)  # let start-up work (font caches, deferred deletes) finish
        before = switches(proc.pid)
        time.sleep(idle_seconds)
        after = switches(proc.pid)
    finally:
        proc.send_signal(signal.SIGTERM)
        proc.wait(timeout=30)
    return {t: after[t] - before.get(t, 0) for t in after}


def threads(counts):
    names = [t.rsplit("[", 1)[0] for t in counts]
    return ", ".join(f"{names.count(n)}× {n}" if names.count(n) > 1 else n
                     for n in dict.fromkeys(names))


def traced(path):
    """What a start to the first paint opens and connects to, per strace."""
    with tempfile.NamedTemporaryFile("r") as log:
        env = dict(os.environ, APPLEFALL_BENCH_EXIT_AFTER_PAINT="1")
        subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat,open,creat,connect,socket,bind",
                        "-o", log.name, path], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120, check=True)
        return log.read().splitlines()


def category(p):
    if "/qt6/plugins/" in p:
        return "Qt plugins"
    if "font" in p:
        return "fonts and fontconfig"
    if re.search(r"\.so(\.[0-9.]+)?$", p) or p in ("/etc/ld.so.cache",) or "/glibc-hwcaps/" in p:
        return "shared libraries"
    if "/locale" in p or p.startswith("/usr/lib/x86_64-linux-gnu/gconv"):
        return "locale"
    if "/X11/" in p or "xkb" in p or p.endswith(".Xauthority") or "/icons/" in p or "/tmp/xvfb-run" in p:
        return "X11 (keymap, cursors, authority)"
    if p.startswith(("/proc/", "/sys/", "/dev/")):
        return "kernel (/proc, /sys, /dev)"
    return "other"


def summarise(lines):
    opened = re.compile(r'open(?:at)?\((?:[^,]+, )?"([^"]*)", ([A-Z_|]+)[^)]*\) = (-?\d+)')
    summary, writes, others, absent, sockets = {}, set(), set(), set(), []
    for line in lines:
        m = opened.search(line)
        if m:
            path, flags, fd = m.group(1), m.group(2), int(m.group(3))
            c = category(path)
            ok, failed = summary.get(c, (0, 0))
            summary[c] = (ok + (fd >= 0), failed + (fd < 0))
            if fd >= 0 and re.search(r"O_WRONLY|O_RDWR|O_CREAT", flags):
                writes.add(path)
            if c == "other":
                (others if fd >= 0 else absent).add(path)
            continue
        m = re.search(r"\b(socket|connect|bind)\((.*)\) = (-?\d+)( .*)?$", line)
        if m:
            sockets.append(f"{m.group(1)}({m.group(2)[:110]}) = {m.group(3)}{(m.group(4) or '')[:40]}")
    return summary, writes, others, absent, sockets


def median(values):
    return statistics.median(values)


def machine():
    cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
    mem = int(next(l.split()[1] for l in open("/proc/meminfo") if l.startswith("MemTotal"))) / 2**20
    debian = open("/etc/debian_version").read().strip()
    qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6core6"], capture_output=True,
                        text=True).stdout
    return f"{cpu}, {os.cpu_count()} cores, {mem:.0f} GiB, Debian {debian}, Qt {qt}, Xvfb 1280x1024x24"


print(f"Machine: {machine()}")
print(f"Start-up: {runs} starts of each, interleaved, after one unmeasured start of each")
results = {name: [] for name in programs}
for name, (path, _) in programs.items():
    start_once(path)
for i in range(runs):
    for name, (path, _) in programs.items():
        results[name].append(start_once(path))

med = {name: [median(r[k] for r in results[name]) for k in range(3)] for name in programs}
a, m = med["applefall"], med["minimal"]
print()
print(f"{'median of ' + str(runs):32} {'applefall':>10} {'minimal':>10} {'ratio':>7}")
print(f"{'exec to first paint, ms':32} {a[0]:10.1f} {m[0]:10.1f} {a[0] / m[0]:7.2f}")
print(f"{'  of it after main(), ms':32} {a[1]:10.1f} {m[1]:10.1f} {a[1] / m[1]:7.2f}")
print(f"{'peak resident memory, MiB':32} {a[2] / 1024:10.1f} {m[2] / 1024:10.1f} {a[2] / m[2]:7.2f}")
for name in programs:
    times = sorted(r[0] for r in results[name])
    print(f"  {name} exec to paint, ms: min {times[0]:.1f}, max {times[-1]:.1f}")

print(f"\nIdle for {idle_seconds:.0f} s with the window shown: context switches (wake-ups)")
for name, (path, title) in programs.items():
    # The program itself, not its instrumented twin, which quits once painted.
    counts = idle("build/bench/applefall" if name == "applefall" else path, title)
    busy = ", ".join(f"{t} {n}" for t, n in sorted(counts.items(), key=lambda kv: -kv[1]) if n)
    print(f"  {name:10} {sum(counts.values()):5}{' (' + busy + ')' if busy else ''}; "
          f"threads: {threads(counts)}")

print("\nFiles and sockets of one start of applefall to its first paint (strace -f):")
app_lines = traced(programs["applefall"][0])
summary, writes, others, absent, sockets = summarise(app_lines)
for c, (ok, failed) in sorted(summary.items()):
    print(f"  {c:34} {ok:4} opened, {failed:4} looked for and absent")
print("  opened for writing: " + (", ".join(sorted(writes)) if writes else "nothing"))
print("  other files opened: " + (", ".join(sorted(others)) if others else "none"))
print("  other files looked for and absent: " + (", ".join(sorted(absent)) if absent else "none"))
print("  sockets:")
for s in sockets:
    print(f"    {s}")
_, _, min_others, _, min_sockets = summarise(traced(programs["minimal"][0]))
extra = sorted(others - min_others)
print("  files opened beyond those of the minimal window (other than libraries, fonts, plugins): "
      + (", ".join(extra) if extra else "none"))
print(f"  socket calls: applefall {len(sockets)}, minimal window {len(min_sockets)}")
PYTHON
