#!/usr/bin/env bash
# Hears whole runs through the Orca screen reader in Russian, as a blind
# student follows the lesson: starts the program in ru_RU.UTF-8 under a
# virtual display with a window manager, the accessibility bus,
# speech-dispatcher with espeak-ng's Russian voice (speaking into ALSA's null
# device) and Orca, drives runs with keys alone (by hand, into the error box,
# Pause, timed) with tests/speech/orca_check.py, and checks what Orca said.
#
#   tests/speech/orca-check.sh [PROGRAM]
#
# PROGRAM defaults to build/dev/applefall. Everything runs under a user of
# its own, made for the run and removed after it (as root; through sudo -n
# otherwise), so that no other Orca of the same user is in the way and the
# clean-up ends only the check's own processes. Without root or sudo it runs
# its own Orca as the calling user, beside any other. Exits non-zero when a
# check fails, and also when a tool is missing or Orca cannot run: it never
# skips. Orca's logs are printed when a check fails; APPLEFALL_ORCA_KEEP=1
# keeps them. LOCPATH, when it names a folder with ru_RU.utf8, saves
# generating the locale.
set -euo pipefail

die() {
    echo "orca-check: FAILED, $*"
    exit 1
}

stage="${1:-}"

# --- Stage 1: as the caller. Prepares a folder the check's user can read. ---
if [ "$stage" != "--display" ] && [ "$stage" != "--session" ]; then
    cd "$(dirname "$0")/../.."
    program="$(realpath "${1:-build/dev/applefall}")"
    [ -x "$program" ] || die "no program at $program (build it first)"
    for tool in Xvfb xdpyinfo dbus-run-session dbus-send xdotool openbox orca speech-dispatcher \
        espeak-ng localedef python3 /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || die "$tool is missing (scripts/deps.sh test installs it)"
    done
    if [ "$(id -u)" -ne 0 ] && sudo -n true 2>/dev/null; then
        exec sudo -n --preserve-env=LOCPATH,APPLEFALL_ORCA_KEEP "$0" "$program"
    fi

    work="$(mktemp -d /tmp/applefall-orca.XXXXXX)"
    chmod 755 "$work"
    user=""
    uid=""
    cleanup() {
        local status=$?
        if [ -n "$user" ]; then
            # Whatever the check's user left running (the bus may have
            # started daemons of its own): only that user's processes.
            pkill -KILL -U "$uid" 2>/dev/null || true
            for _ in $(seq 50); do
                pgrep -U "$uid" >/dev/null || break
                sleep 0.1
            done
            userdel "$user" 2>/dev/null || true
        fi
        if [ -n "${APPLEFALL_ORCA_KEEP:-}" ]; then
            echo "orca-check: logs kept in $work"
        else
            rm -rf "$work"
        fi
        exit "$status"
    }
    trap cleanup EXIT
    trap 'exit 143' TERM INT

    # The program, the scripts and the locale where the check's user reads
    # them: the clone may lie in a folder only its owner can enter.
    cp "$program" "$work/applefall"
    cp tests/speech/orca-check.sh tests/speech/orca_check.py tests/speech/speech_length.py tests/xsession.sh \
        "$work/"
    mkdir -p "$work/locales"
    if [ -n "${LOCPATH:-}" ] && [ -f "$LOCPATH/ru_RU.utf8/LC_NUMERIC" ]; then
        cp -r "$LOCPATH/ru_RU.utf8" "$work/locales/"
    else
        tests/make-locales.sh "$work/locales" || die "the ru_RU.UTF-8 locale could not be made"
    fi
    mkdir -p "$work/home"

    run_as=()
    if [ "$(id -u)" -eq 0 ]; then
        # A user id far above the usual ranges, and one that no process
        # has: a chroot or container on the same kernel keeps its own user
        # list, and the clean-up ends every process of that id.
        for _ in $(seq 20); do
            uid=$((200000 + RANDOM * 3 + RANDOM % 3))
            getent passwd "$uid" >/dev/null && continue
            pgrep -U "$uid" >/dev/null && continue
            # Another useradd may hold the lock on the user files: again.
            if useradd --system --uid "$uid" --user-group --no-create-home \
                --home-dir "$work/home" --shell /usr/sbin/nologin "applefall-orca-$uid" \
                2>"$work/useradd.log"; then
                user="applefall-orca-$uid"
                break
            fi
            sleep 0.5
        done
        [ -n "$user" ] || die "no user for the check: $(cat "$work/useradd.log")"
        chown -R "$user:" "$work"
        run_as=(runuser -u "$user" --)
    fi
    echo "orca-check: running as ${user:-$(id -un)} in $work"
    "${run_as[@]}" env -i PATH="/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin" \
        APPLEFALL_ORCA_KEEP="${APPLEFALL_ORCA_KEEP:-}" ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        bash "$work/orca-check.sh" --display "$work"
    exit $?
fi

work="$2"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
pids=()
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

# --- Stage 2: a display of its own. The number is one no server uses, by
# its lock file and by its socket in the abstract namespace, which a chroot
# shares with the machine: a client would reach another server there.
if [ "$stage" = "--display" ]; then
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    trap 'status=$?; stop_all; exit $status' EXIT
    display=""
    for _ in $(seq 30); do
        number=$((100 + RANDOM % 800))
        [ -e "/tmp/.X$number-lock" ] && continue
        grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null && continue
        Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        for _ in $(seq 600); do
            kill -0 "$xvfb" 2>/dev/null || break
            if xdpyinfo -display ":$number" >/dev/null 2>&1; then
                display="$number"
                break
            fi
            sleep 0.1
        done
        if [ -n "$display" ]; then
            pids+=("$xvfb")
            break
        fi
        kill -KILL "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    done
    [ -n "$display" ] || die "the virtual display did not start: $(tail -n 5 "$work/xvfb.log")"
    export DISPLAY=":$display"
    status=0
    dbus-run-session -- bash "$work/orca-check.sh" --session "$work" || status=$?
    exit "$status"
fi

# --- Stage 3: inside the session bus: the desktop, Orca and the program. ---
passed_all=0
cleanup() {
    local status=$?
    stop_all
    if [ "$status" -ne 0 ]; then
        for log in "$work"/*.log; do
            [ -s "$log" ] && { echo "--- $(basename "$log") (last 80 lines)"; tail -n 80 "$log"; }
        done
    fi
    exit "$status"
}
trap cleanup EXIT

export LOCPATH="$work/locales" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru
# Sound goes to ALSA's null device; with the default PulseAudio output and no
# sound server, Orca hangs.
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
sed -i -e '/^#* *AudioOutputMethod /d' -e '/^#* *DefaultLanguage /d' \
    -e '/^#* *DefaultModule /d' "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
printf 'AudioOutputMethod "alsa"\nDefaultLanguage "ru"\nDefaultModule espeak-ng\n' \
    >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

# What Orca gives its voice, one line each, from its speech server (the same
# in Orca 43 and 48): "<time>\tSAY\t<text>", a key's or character's echo
# "<time>\tECHO\t<text>", and "<time>\tSTOP" when it throws away the queue.
speech="$work/speech.log"
: >"$speech"
prefs="$work/orca"
mkdir -p "$prefs"
cat >"$prefs/orca-customizations.py" <<EOF
import threading
import time
from orca import speechdispatcherfactory as _factory

_echoing = threading.local()


def _log(kind, text=None):
    with open("$speech", "a", encoding="utf-8") as log:
        line = "%.3f\t%s" % (time.time(), kind)
        if text is not None:
            line += "\t" + str(text).replace("\n", " ")
        log.write(line + "\n")


def _wrap(name, wrapper):
    original = getattr(_factory.SpeechServer, name, None)
    if original is not None:
        setattr(_factory.SpeechServer, name, wrapper(original))


def _speaking(original):
    def speak(self, text=None, *args, **kwargs):
        if text and not getattr(_echoing, "on", False):
            _log("SAY", text)
        return original(self, text, *args, **kwargs)
    return speak


def _echo(original):
    def echo(self, what, *args, **kwargs):
        _log("ECHO", what if isinstance(what, str) else "key")
        _echoing.on = True
        try:
            return original(self, what, *args, **kwargs)
        finally:
            _echoing.on = False
    return echo


def _stopping(original):
    def cancel(self, *args, **kwargs):
        _log("STOP")
        return original(self, *args, **kwargs)
    return cancel


_wrap("speak", _speaking)
for _name in ("speakKeyEvent", "speak_key_event", "speakCharacter", "speak_character"):
    _wrap(_name, _echo)
_wrap("_cancel", _stopping)
EOF

# shellcheck source=xsession.sh
source "$work/xsession.sh"
start_accessibility_bus "$work/at-spi.log" || die "the accessibility bus did not start"
wait_for_registry || die "the AT-SPI registry did not start"

# Without a window manager Qt never gives the focus back to the main window
# when the height dialog closes, and Orca falls silent.
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

# In the foreground of its own (-s), never leaving for want of clients (-t 0).
speech-dispatcher -s -t 0 >"$work/speech-dispatcher.log" 2>&1 &
speechd_pid=$!
pids+=("$speechd_pid")
# Orca connects once, at its start: a socket not there yet leaves it mute
# (it tries to start a server of its own and waits).
socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
for _ in $(seq 600); do
    [ -S "$socket" ] && break
    kill -0 "$speechd_pid" 2>/dev/null \
        || die "speech-dispatcher ended: $(tail -n 5 "$work/speech-dispatcher.log")"
    sleep 0.1
done
[ -S "$socket" ] || die "speech-dispatcher made no socket at $socket within 60 s"

orca --user-prefs "$prefs" --debug-file "$work/orca-debug.log" >"$work/orca.log" 2>&1 &
orca_pid=$!
pids+=("$orca_pid")

# Orca is ready when it has started listening to the registry; its start
# message, where it says one, is no sign to count on.
ready=""
for _ in $(seq 1200); do
    kill -0 "$orca_pid" 2>/dev/null || die "Orca could not start: $(tail -n 5 "$work/orca.log")"
    if grep -aqE 'ORCA: Starting (ATSPI )?registry|Starting Atspi main event loop|SPEECH OUTPUT' \
        "$work/orca-debug.log" 2>/dev/null; then
        ready=1
        break
    fi
    sleep 0.1
done
[ -n "$ready" ] || die "Orca did not start within 120 s"
echo "Orca is on (pid $orca_pid), in $(orca --version 2>/dev/null)"

# Leaks are looked for by the other tests; the program here ends by a signal.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0:detect_leaks=0" \
    "$work/applefall" >"$work/applefall.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

/usr/bin/python3 "$work/orca_check.py" --speech-log "$speech" --debug-log "$work/orca-debug.log" \
    --pid "$orca_pid" --pid "$program_pid"
