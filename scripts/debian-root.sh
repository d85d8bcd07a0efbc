#!/usr/bin/env bash
# Runs the README's test command in a brand-new Debian root, as a new user
# would on a fresh system, or with --ci the whole of CI, as a brand-new
# machine would:
#
#   scripts/debian-root.sh [SUITE, default trixie] [--ci]
#
# debootstrap (minbase) from Debian's archive into a temporary folder, a fresh
# clone of this repository's HEAD into it, then scripts/test.sh inside through
# chroot, as root, with a cleared environment. Each step inside has its own
# mount and PID namespaces: its mounts are gone with it, and whatever it
# leaves running (wineserver stays a few seconds after its program) is killed
# when it ends. The packages come first (scripts/deps.sh test, which needs the
# archive); the test command then runs in a network namespace of its own, with
# only a loopback, so that its X servers and buses never meet the host's (X
# also listens on abstract sockets, which a chroot does not separate), and
# finds its packages already there. With --ci nothing is installed first:
# CI's lanes install their own, and so need the archive; their X servers
# take display numbers from 200 up, or a hundred above another root's here
# (the lower ones are marked taken in the root's /tmp), since they share
# abstract sockets with the host's.
# APPLEFALL_ROOT_KEEP=1 keeps the root for a look afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
suite="${1:-trixie}"
ci="${2:-}"
if [ -n "$ci" ] && [ "$ci" != --ci ]; then
    echo "usage: scripts/debian-root.sh [SUITE] [--ci]" >&2
    exit 2
fi
mirror="http://deb.debian.org/debian"
jobs="${APPLEFALL_JOBS:-$(nproc)}"

if [ "$(id -u)" -ne 0 ]; then
    echo "debian-root.sh: debootstrap and chroot need root" >&2
    exit 1
fi
scripts/deps.sh root
tests/install_lists.py root

head="$(git rev-parse HEAD)"
root="$(mktemp -d "${TMPDIR:-/var/tmp}/applefall-$suite.XXXXXX")"
chmod 755 "$root" # the root's own users (apt's _apt) walk through it
step=""

cleanup() {
    local status=$?
    [ -n "$step" ] && kill -KILL "$step" 2>/dev/null
    # Mounts made inside the namespaces are private to them; only
    # debootstrap's own (proc, sys) can be left here when it stops half-way.
    if findmnt -rno TARGET | grep -q "^$root/"; then
        umount -R --lazy "$root"/* 2>/dev/null || true
    fi
    if [ "${APPLEFALL_ROOT_KEEP:-}" = 1 ]; then
        echo "debian-root.sh: root kept at $root"
    else
        rm -rf --one-file-system "$root"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs a command in the root: inside [--net] COMMAND. PID 1 of the new
# namespace mounts what a running system has, then becomes the command; when
# it ends the kernel kills everything left inside. unshare ignores SIGTERM and
# PID 1 all but SIGKILL, so an interruption kills unshare, whose child
# (--kill-child) and with it the namespace go too.
inside() {
    local net=()
    if [ "$1" = --net ]; then
        net=(--net)
        shift
    fi
    unshare --mount --pid --fork --kill-child "${net[@]}" --mount-proc="$root/proc" \
        env ROOT="$root" JOBS="$jobs" COMMAND="$1" NET="${net[*]}" bash -euc '
            [ -z "$NET" ] || ip link set lo up
            # The root its own mount, so that a root made inside it (CI in a
            # root runs the Debian 13 lane) can have private mounts of its own;
            # recursive, so that the proc mounted above stays in view.
            mount --rbind "$ROOT" "$ROOT"
            mount --bind /sys "$ROOT/sys"
            mount --bind /dev "$ROOT/dev"
            mount --bind /dev/pts "$ROOT/dev/pts"
            mount -t tmpfs -o mode=1777,nosuid,nodev shm "$ROOT/dev/shm"
            mount -t tmpfs -o mode=755,nosuid,nodev run "$ROOT/run"
            touch "$ROOT/etc/resolv.conf"
            mount --bind /etc/resolv.conf "$ROOT/etc/resolv.conf"
            exec chroot "$ROOT" /usr/bin/env -i \
                PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
                HOME=/root LANG=C.UTF-8 APPLEFALL_JOBS="$JOBS" \
                /bin/bash -c "cd /src/applefall && $COMMAND"
        ' &
    step=$!
    local status=0
    wait "$step" || status=$?
    step=""
    return "$status"
}

started=$SECONDS
echo "debian-root.sh: $suite root in $root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
    tail -n 30 "$root.debootstrap.log" >&2
    rm -f "$root.debootstrap.log"
    exit 1
}
rm -f "$root.debootstrap.log"

git clone --quiet --no-hardlinks --no-checkout "$PWD" "$root/src/applefall"
git -C "$root/src/applefall" checkout --quiet --detach "$head"
echo "debian-root.sh: root made in $((SECONDS - started)) s; testing $(git log -1 --format='%h %s' "$head")"

if [ -n "$ci" ]; then
    # A hundred display numbers of its own above those of other roots here.
    top=99
    for lock in "$(dirname "$root")"/applefall-*/tmp/.X*-lock; do
        [ -e "$lock" ] || continue
        number="${lock##*/.X}"
        number="${number%-lock}"
        [ "$number" -gt "$top" ] && top="$number"
    done
    for display in $(seq 0 $((top + 100))); do
        printf '%10d\n' 1 >"$root/tmp/.X$display-lock" # PID 1 is alive in each step
    done
    inside "CI=true bash .ci/run"
    echo "debian-root.sh: $suite passed CI in $((SECONDS - started)) s"
    exit 0
fi
inside "scripts/deps.sh test"
echo "debian-root.sh: packages installed at $((SECONDS - started)) s"
inside --net scripts/test.sh
echo "debian-root.sh: $suite passed the test command in $((SECONDS - started)) s"
