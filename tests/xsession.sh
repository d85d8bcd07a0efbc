# Shared by the scripts that run the program in a session of their own, with
# a display and buses of its own (sourced, not run). The processes started
# for the session go into the caller's array pids.

# On exit: ends the session's processes and removes the folder $1 of their
# logs, printing those logs first when the script fails (their last $2 lines,
# or all of them without $2).
end_session_on_exit() {
    session_logs="$1" session_log_lines="${2:-}"
    trap end_session EXIT
}

end_session() {
    local status=$? pid log
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ "$status" -ne 0 ]; then
        for log in "$session_logs"/*.log; do
            [ -s "$log" ] || continue
            echo "--- $(basename "$log")"
            if [ -n "$session_log_lines" ]; then
                tail -n "$session_log_lines" "$log"
            else
                cat "$log"
            fi
        done
    fi
    rm -rf "$session_logs"
    exit "$status"
}

# Waits up to a minute for the X display $DISPLAY to answer.
wait_for_display() {
    for _ in $(seq 600); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1
}

# Starts the accessibility bus, its output into the file $1, and sets
# a11y_address to its address; fails when it does not come up within a
# minute. at-spi-bus-launcher runs a second dbus-daemon and owns org.a11y.Bus
# on the session bus; the display must answer first, as the launcher opens it
# when it starts and gives up for good when it is not there yet.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$1" 2>&1 &
    pids+=($!)
    a11y_address=""
    for _ in $(seq 600); do
        a11y_address="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus \
            /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')" || true
        [ -n "$a11y_address" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits for the AT-SPI registry (at-spi2-registryd), which the accessibility
# bus starts on the first call to it. That call can time out on a busy
# machine: asked again until it answers.
wait_for_registry() {
    for _ in $(seq 60); do
        dbus-send --bus="$a11y_address" --print-reply --reply-timeout=5000 \
            --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry \
            org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && return 0
        sleep 0.5
    done
    return 1
}
