#!/usr/bin/env bash
# Hears whole runs through the Orca screen reader: starts the program
# under a virtual display with a window manager, the accessibility bus,
# speech-dispatcher (speaking into ALSA's null device) and Orca, drives three
# runs with keys alone, as a blind user would (by hand, into the error box,
# timed), and reads what Orca said from its speech log.
#
#   scripts/orca-check.sh [PROGRAM]
#
# PROGRAM defaults to build/dev/applefall. Exits non-zero when Orca did not
# say what a step did, and with 77 (skipped) when a tool is missing or Orca
# cannot start because another Orca runs for this user. Orca's debug log and
# speech log are printed when a check fails; APPLEFALL_ORCA_KEEP=1 keeps them.
set -euo pipefail
cd "$(dirname "$0")/.."

program="$(realpath "${1:-build/dev/applefall}")"
[ -x "$program" ] || { echo "orca-check: no program at $program (build it first)" >&2; exit 1; }

skip() {
    echo "orca-check: SKIPPED, $*" >&2
    exit 77
}

# Outside: a display and a private session bus, then this script again inside them.
if [ -z "${APPLEFALL_ORCA_INSIDE:-}" ]; then
    for tool in xvfb-run dbus-run-session dbus-send xdotool openbox orca speech-dispatcher \
        /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || skip "$tool is missing (scripts/deps.sh installs it)"
    done
    # Orca refuses to start while another Orca runs for the same user.
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        skip "another Orca runs for this user (pid $(pgrep -u "$(id -u)" -x orca | head -1))"
    fi
    export APPLEFALL_ORCA_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session -- "$0" "$program"
fi

work="$(mktemp -d)"
pids=()
passed=0
failed=0
stop_all() {
    local pid
    # Orca handles SIGTERM only when its main loop wakes: then SIGKILL.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid="${pids[$i]}"
        kill -TERM "$pid" 2>/dev/null || continue
        for _ in $(seq 30); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
cleanup() {
    local status=$?
    stop_all
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
        for log in "$work"/*.log; do
            [ -s "$log" ] && { echo "--- $(basename "$log") (last 150 lines)"; tail -n 150 "$log"; }
        done
    fi
    if [ -n "${APPLEFALL_ORCA_KEEP:-}" ]; then
        echo "orca-check: logs kept in $work"
    else
        rm -rf "$work"
    fi
    exit "$status"
}
trap cleanup EXIT

# A home of its own: Orca's and speech-dispatcher's settings, runtime sockets.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Sound goes to ALSA's null device; with the default PulseAudio output and no
# sound server, Orca hangs.
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
sed -i -e '/^#* *AudioOutputMethod /d' -e '/^#* *DefaultLanguage /d' \
    "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
printf 'AudioOutputMethod "alsa"\nDefaultLanguage "ru"\n' \
    >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

# Orca's speech, one line per utterance: "SPEECH OUTPUT: '...'".
speech="$work/speech.log"
: >"$speech"
prefs="$work/orca"
mkdir -p "$prefs"
cat >"$prefs/orca-customizations.py" <<EOF
import logging
_handler = logging.FileHandler("$speech", encoding="utf-8")
_handler.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(_handler)
logging.getLogger("speech").setLevel(logging.INFO)
EOF

/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$work/at-spi.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done

# Without a window manager Qt never gives the focus back to the main window
# when the height dialog closes, and Orca falls silent.
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

# In the foreground of its own (-s), never leaving for want of clients (-t 0).
speech-dispatcher -s -t 0 >"$work/speech-dispatcher.log" 2>&1 &
pids+=($!)

orca --user-prefs "$prefs" --debug-file "$work/orca-debug.log" >"$work/orca.log" 2>&1 &
orca_pid=$!
pids+=("$orca_pid")

# Waits up to $2 seconds for Orca to say something containing $1, after the
# utterances counted in $mark.
mark=0
heard() {
    local text="$1" seconds="${2:-15}"
    for _ in $(seq $((seconds * 10))); do
        # grep reads to the end: with pipefail, an early exit would fail tail.
        if tail -n +$((mark + 1)) "$speech" | grep -F -- "$text" >/dev/null; then
            return 0
        fi
        kill -0 "$orca_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
expect() {
    if heard "$1" "${2:-15}"; then
        echo "  ok    Orca said \"$1\""
        passed=$((passed + 1))
    else
        echo "  FAIL  Orca did not say \"$1\""
        failed=$((failed + 1))
    fi
}
press() {
    mark="$(wc -l <"$speech")"
    echo "key $1"
    xdotool key --clearmodifiers "$1"
}

if ! heard "Screen reader on" 60; then
    kill -0 "$orca_pid" 2>/dev/null || skip "Orca could not start: $(tail -n 3 "$work/orca.log")"
    echo "orca-check: Orca started but never said \"Screen reader on\"" >&2
    exit 1
fi
echo "Orca is on (pid $orca_pid)"

# A C locale: numbers with a point.
mark="$(wc -l <"$speech")"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
    "$program" >"$work/applefall.log" 2>&1 &
pids+=($!)
expect "Линейный алгоритм. Время падения." 30
expect "Демонстрация"

press Tab
expect "Экран"
press Tab
expect "Start"
press space
expect "строка 9: write('Введите высоту ветки: '); G = 9.8"
press space
expect "Ввод числа"
expect "Введите высоту ветки:"
press 1
press 0
press Return
expect "строка 10: readln(h); H = 10"
press space
expect "строка 11: t := sqrt(2 * h / g); T = 1.4286"
press space
expect "строка 12: writeln('Время падения: ',t:3:1,'с'); на экране: Время падения: 1.4с"
press space
expect "Программа закончена..."

# A second run, from Start (the focus is back there), fails at line 11: the
# error box speaks as an alert with its message, and after it the line
# that failed.
press space
expect "строка 9: write('Введите высоту ветки: '); G = 9.8"
press space
expect "Ввод числа"
press minus
press 1
press Return
expect "строка 10: readln(h); H = -1"
press space
expect "alert applefall"
expect "Invalid floating point operation."
press Return
expect "строка 11: t := sqrt(2 * h / g);"

# Stop, then a timed run: Auto hands the focus to Pause, the timer's steps
# are heard as they come, and the end gives the focus back to Start.
press Tab
expect "Stop"
press space
expect "Программа закончена..."
press Tab
expect "Auto"
press space
expect "Pause"
expect "строка 9: write('Введите высоту ветки: '); G = 9.8"
expect "Ввод числа"
press 4
press Return
expect "строка 10: readln(h); H = 4"
expect "строка 11: t := sqrt(2 * h / g); T = 0.9035"
expect "строка 12: writeln('Время падения: ',t:3:1,'с'); на экране: Время падения: 0.9с"
expect "Start push button"
expect "Программа закончена..."

echo "orca-check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
