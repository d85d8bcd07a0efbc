#!/usr/bin/env bash
# Builds the program and starts it: scripts/run.sh [--virtual-display] [ARGS...]
# With --virtual-display it starts on a virtual X display of its own, for a
# machine that has none (a server, a container).
set -euo pipefail
cd "$(dirname "$0")/.."
lists=(run)
if [ "${1:-}" = --virtual-display ]; then
    shift
    lists+=(virtual)
    launch=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp")
elif [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
    launch=()
else
    echo "applefall needs a display, and this session has none (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "To start it on a virtual display of its own: scripts/run.sh --virtual-display" >&2
    exit 1
fi
scripts/deps.sh "${lists[@]}"
scripts/build.sh dev --target applefall
exec "${launch[@]}" build/dev/applefall "$@"
