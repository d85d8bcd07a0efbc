#!/usr/bin/env bash
# Benchmark (not a test) of the Windows program under Wine:
#
#   bench/bench-windows.sh [ROUNDS [EARLIER.exe]]
#
# ROUNDS starts of each program, default 21. EARLIER.exe, an earlier build of
# the program, joins the round-robin, so that a change is measured before and
# after in one run.
#
# Builds build/windows/applefall.exe (scripts/windows.sh) unless it is there,
# and two plain Win32 yardsticks from bench/nativewindow_win.cpp with MinGW-w64:
# a window of the main window's size with one STATIC label, and the same with
# the program's manifest embedded. On a virtual display of its own, under one
# running Wine (a copy of the prefix of scripts/windows.sh, with Windows'
# fonts, without Qt's console logging) and with the X resources a Debian X
# session loads, it starts them round-robin after a warm-up, each from a
# folder of its own.
# bench/firstpixels times each start from exec to the first pixels of its
# window reaching the X server (X DAMAGE, no polling) and reads the peak
# resident memory of the process tree at that moment. Prints the medians and
# the medians of the per-round ratios of the program to each yardstick, then
# the modules the program has loaded once its window is up.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
rounds="${1:-21}"
earlier="${2:-}"
[ -z "$earlier" ] || earlier="$(realpath "$earlier")"
out="$root/build/bench-windows"
tests_prefix="$root/build/windows/wine"
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ -z "${APPLEFALL_BENCH_INSIDE:-}" ]; then
    [ -x build/windows/applefall.exe ] && [ -f "$tests_prefix/.applefall-ready" ] || scripts/windows.sh
    mkdir -p "$out"
    # The tests' Wine installation as a Windows user has it: Qt's messages
    # go to the debugger, not the console. Under Wine the program's two
    # messages about DPI settings Wine lacks otherwise cost a console round
    # trip for every character.
    if ! cmp -s "$tests_prefix/.applefall-ready" "$WINEPREFIX/.applefall-ready"; then
        rm -rf "$WINEPREFIX"
        cp -a "$tests_prefix" "$WINEPREFIX"
        wine reg delete 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /f >/dev/null 2>&1
        wineserver -w
    fi
    scripts/deps.sh bench
    g++ -std=c++20 -O2 bench/firstpixels.cpp -o "$out/firstpixels" -lX11 -lXdamage
    cxx=(x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -municode -mwindows -static -s)
    "${cxx[@]}" bench/nativewindow_win.cpp -o "$out/nativewindow.exe"
    # The same with the program's manifest, built by scripts/windows.sh.
    printf '1 24 "%s"\n' "$root/build/windows/applefall.manifest" >"$out/manifest.rc"
    x86_64-w64-mingw32-windres "$out/manifest.rc" -O coff -o "$out/manifest.o"
    "${cxx[@]}" bench/nativewindow_win.cpp "$out/manifest.o" -o "$out/nativewindow-manifest.exe"
    export APPLEFALL_BENCH_INSIDE=1
    # -noreset: a session's X server keeps its root window's properties
    # while no client is connected, as between xrdb and Wine's first start.
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$0" "$rounds" "$earlier"
fi

# The X resources a Debian X session loads at login (its Xsession merges
# /etc/X11/Xresources with xrdb). Without them the root window has no
# RESOURCE_MANAGER, and Xlib then looks for ~/.Xdefaults anew at every
# lookup: Wine's X driver makes one each time a font is selected.
for resources in $(run-parts --list /etc/X11/Xresources); do
    xrdb -merge "$resources"
done
[ -n "$(xrdb -query)" ] || { echo "bench-windows.sh: the display has no X resources" >&2; exit 1; }
# One Wine for all starts, as a Windows session has its services running.
wineserver -p
trap 'wineserver -k || true' EXIT
# Its services and desktop process start now, so that none of them holds
# the pipes of a measured start open.
wine cmd /c exit </dev/null >/dev/null 2>&1
PYTHONPATH="$root/bench" /usr/bin/python3 - "$rounds" "$out" "$root/build/windows/applefall.exe" "$earlier" <<'PYTHON'
import os, re, shutil, statistics, subprocess, sys, tempfile

from bench_rounds import median, ratios, run_rounds

rounds, out, exe, earlier = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
watch = f"{out}/firstpixels"
programs = {
    "native": f"{out}/nativewindow.exe",
    "native+manifest": f"{out}/nativewindow-manifest.exe",
    "applefall": exe,
}
if earlier:
    programs["earlier"] = earlier
# Each started from a folder of its own, as installed: Wine looks for every
# DLL in the program's folder first, and reads the whole folder when the
# name is not there, so a build folder's dozens of files would be read
# at every start.
for name, path in programs.items():
    folder = f"{out}/installed/{name}"
    os.makedirs(folder, exist_ok=True)
    programs[name] = shutil.copy2(path, f"{folder}/{os.path.basename(path)}")
exe = programs["applefall"]
figures = ["first_pixels_ms", "peak_rss_kib"]


def start_once(program, maps=None):
    env = dict(os.environ, FIRSTPIXELS_MAPS=maps) if maps else None
    with tempfile.TemporaryFile("w+") as output:
        run = subprocess.run([watch, "/usr/bin/wine", program], stdout=output,
                             stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=120,
                             env=env)
        output.seek(0)
        text = output.read()
    if run.returncode != 0:
        sys.exit(f"{program}: firstpixels failed")
    values = dict(item.split("=") for item in text.split() if "=" in item)
    return {f: float(values[f]) for f in figures}


wine = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo")
            if l.startswith("model name")), "?")
print(f"Machine: {cpu}, {os.cpu_count()} cores; {wine}; Xvfb 1280x1024x24")
# Three starts of each warm Wine's services and the disk caches.
results = run_rounds(programs, start_once, rounds, warmups=3)
names = list(programs)

units = {"first_pixels_ms": ("first pixels, ms", 1), "peak_rss_kib": ("peak memory, MiB", 1024)}
print(f"{'median of ' + str(rounds):24}" + "".join(f"{n:>18}" for n in names))
for f in figures:
    label, scale = units[f]
    print(f"{label:24}" + "".join(f"{median(results[n], f) / scale:18.1f}" for n in names))
print()
for f in figures:
    label = units[f][0].split(",")[0]
    for ref in ("native", "native+manifest") + (("earlier",) if earlier else ()):
        ratio = ratios(results["applefall"], results[ref], f)
        print(f"{label} applefall/{ref}: median ratio {statistics.median(ratio):.2f} "
              f"(quartiles {statistics.quantiles(ratio, n=4)[0]:.2f} to "
              f"{statistics.quantiles(ratio, n=4)[2]:.2f})")

# What the program has loaded when its first pixels are out.
maps = f"{out}/applefall.maps"
start_once(exe, maps)
modules = sorted({os.path.basename(line.split()[-1]) for line in open(maps)
                  if len(line.split()) >= 6 and line.split()[-1].startswith("/")})
dlls = [m for m in modules if m.lower().endswith((".dll", ".drv", ".exe"))]
print(f"\nModules of applefall.exe at its first pixels: {len(dlls)} Windows modules")
print(" ".join(dlls))
# Among the libraries alone, Windows' and the host's, by the start of their
# names: other mapped files (fontconfig's caches) have hashes for names.
libraries = [m for m in modules if re.search(r"\.(dll|drv|exe)$|\.so(\.|$)", m.lower())]
gpu = [m for m in libraries
       if re.match(r"(d3d|dxgi|wined3d|opengl|vulkan|libgl|libegl|libvulkan|libllvm|libgallium)"
                   r"|.*_dri\.so", m.lower())]
print(f"3D renderers among them: {' '.join(gpu) if gpu else 'none'}")
PYTHON
