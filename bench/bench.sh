#!/usr/bin/env bash
# Benchmark (not a test) of the real program, built for release in build/bench:
#
#   bench/bench.sh [ROUNDS]      ROUNDS starts of each program, default 21
#
# On a virtual display of its own with a session bus, as on a desktop, it
# starts build/bench/applefall and two reference windows of the same size
# (bench/referencewindow.cpp: empty, and with one line of text) round-robin
# after a warm-up. bench/firstpixels times each start from exec to the first
# pixels of its window reaching the X server (X DAMAGE, no polling) and reads
# the CPU time of all its threads and its peak resident memory at that moment.
# Prints the medians and the medians of the per-round ratios of the program to
# each reference, then the program's context switches (all threads, from
# /proc) in 10 s idle and over ten Auto steps, clicked and answered by xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-21}"

if [ -z "${APPLEFALL_BENCH_INSIDE:-}" ]; then
    scripts/deps.sh bench
    cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DAPPLEFALL_BENCH=ON >/dev/null
    cmake --build build/bench --target applefall firstpixels referencewindow extendedbench
    export APPLEFALL_BENCH_INSIDE=1 XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR="$(mktemp -d)"
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session -- "$0" "$rounds"
    echo
    build/bench/bench/extendedbench
    exit
fi

export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8
PYTHONPATH=bench exec /usr/bin/python3 - "$rounds" <<'PYTHON'
import os, statistics, subprocess, sys, time

from bench_rounds import median, ratios, run_rounds

rounds = int(sys.argv[1])
watch = "build/bench/bench/firstpixels"
programs = {
    "applefall": ["build/bench/applefall"],
    "empty": ["build/bench/bench/referencewindow"],
    "one line": ["build/bench/bench/referencewindow", "text"],
}
figures = ["first_pixels_ms", "cpu_ms", "peak_rss_kib", "threads"]


def start_once(command):
    run = subprocess.run([watch] + command, capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        sys.exit(f"{' '.join(command)}: {run.stderr.strip()}")
    out = run.stdout
    values = dict(item.split("=") for item in out.split())
    return {f: float(values[f]) for f in figures}


def machine():
    cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo")
                if l.startswith("model name")), "?")
    mem = int(next(l.split()[1] for l in open("/proc/meminfo") if l.startswith("MemTotal"))) / 2**20
    debian = open("/etc/debian_version").read().strip()
    qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6core6"],
                        capture_output=True, text=True).stdout
    return f"{cpu}, {os.cpu_count()} cores, {mem:.0f} GiB, Debian {debian}, Qt {qt}"


print(f"Machine: {machine()}; Xvfb 1280x1024x24, session bus")
# Two starts of each warm the caches of the disk and of fontconfig.
results = run_rounds(programs, start_once, rounds, warmups=2)
names = list(programs)

units = {"first_pixels_ms": ("first pixels, ms", 1), "cpu_ms": ("CPU of all threads, ms", 1),
         "peak_rss_kib": ("peak resident memory, MiB", 1024), "threads": ("threads", 1)}
print(f"median of {rounds} rounds".ljust(30)
      + "".join(f"{n:>11}" for n in names) + f"{'÷ empty':>10}{'÷ one line':>12}")
for f in figures:
    label, scale = units[f]
    med = [median(results[n], f) / scale for n in names]
    ratio = [statistics.median(ratios(results["applefall"], results[ref], f))
             for ref in ("empty", "one line")]
    print(label.ljust(30) + "".join(f"{m:11.1f}" for m in med)
          + f"{ratio[0]:10.2f}{ratio[1]:12.2f}")
times = sorted(r["first_pixels_ms"] for r in results["applefall"])
print(f"applefall first pixels: min {times[0]:.1f} ms, max {times[-1]:.1f} ms")


def switches(pid):
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass  # the thread has ended
    return total


def xdotool(*args):
    return subprocess.run(["xdotool", *args], stdout=subprocess.PIPE, text=True, timeout=60,
                          check=True).stdout


proc = subprocess.Popen(programs["applefall"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    window = xdotool("search", "--sync", "--onlyvisible", "--name", "Линейный алгоритм").split()[0]
    # There is no window manager: give the window the input focus as one would.
    xdotool("windowfocus", "--sync", window)
    time.sleep(2)  # let start-up work (deferred deletes, font caches) finish
    before = switches(proc.pid)
    time.sleep(10)
    print(f"\ncontext switches, all threads: 10 s idle {switches(proc.pid) - before}")

    geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell",
                                                         window).split())
    # The Auto button's middle, in the window: page at (4, 26), bar at 502, button at 249, 1.
    x, y = int(geometry["X"]) + 4 + 249 + 40, int(geometry["Y"]) + 26 + 502 + 21
    runs = 2
    parts = {"the click on Auto and step 0": 0, "step 10 opening the height dialog": 0,
             "the answer typed and the dialog closing": 0, "steps 40, 70 and 80, timed": 0}
    for _ in range(runs):
        marks = [switches(proc.pid)]
        xdotool("mousemove", str(x), str(y), "click", "1")         # step 0
        time.sleep(0.5)
        marks.append(switches(proc.pid))
        dialog = xdotool("search", "--sync", "--onlyvisible", "--name", "Ввод числа").split()[0]
        time.sleep(0.3)                                            # step 10, a second after 0
        marks.append(switches(proc.pid))
        xdotool("windowfocus", "--sync", dialog, "key", "5", "Return")
        time.sleep(0.5)
        marks.append(switches(proc.pid))
        time.sleep(3.3)                                            # steps 40, 70 and 80
        marks.append(switches(proc.pid))
        for name, before, after in zip(parts, marks, marks[1:]):
            parts[name] += after - before
    steps = 5 * runs
    total = sum(parts.values())
    print(f"context switches, all threads: {steps} Auto steps {total} ({total / steps:.1f} a step)")
    for name, count in parts.items():
        print(f"  {name}: {count / runs:.1f} a run")
finally:
    proc.terminate()
    proc.wait(timeout=30)
PYTHON
