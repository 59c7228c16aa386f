#!/bin/bash
# Runs the README's set-up on a new machine: a fresh Debian 12 (bookworm)
# minbase root made with debootstrap, holding nothing of this machine's but
# its apt sources. The commit under test is cloned into it, and there, from
# an empty environment, come the lines of the README's "Set up and try it"
# block, in order, as a newcomer types them: the packages a bare Debian needs
# first, then make demo and make test. Afterwards nothing may be left in the
# root's /tmp. Prints the time each step took; the root is unmounted and
# removed on every way out.
#
# Usage (as root): tools/fresh-machine.sh [--random] [--keep] [REPOSITORY [COMMIT]]
#   REPOSITORY   a git repository (default: the one this script is in)
#   COMMIT       what to test (default: its HEAD)
#   --random     ctest runs the tests in random order (make test CTEST_FLAGS=--schedule-random)
#   --keep       keeps the root (under $FRESH_ROOT_DIR, default /var/tmp) for a look afterwards
# What each step printed goes to fresh-machine.log in the current folder;
# a step that fails shows its last lines.
set -euo pipefail

usage() {
  echo "usage: tools/fresh-machine.sh [--random] [--keep] [REPOSITORY [COMMIT]]" >&2
  exit 2
}
random=no keep=no
while [ $# -gt 0 ]; do
  case "$1" in
    --random) random=yes ;;
    --keep) keep=yes ;;
    -h | --help) usage ;;
    -*) echo "fresh-machine: unknown option '$1'" >&2; usage ;;
    *) break ;;
  esac
  shift
done
[ $# -le 2 ] || usage
here=$(cd "$(dirname "$0")/.." && pwd)
src=$(cd "${1:-$here}" && git rev-parse --show-toplevel)
commit=$(git -C "$src" rev-parse --verify "${2:-HEAD}^{commit}")
[ "$(id -u)" = 0 ] || { echo "fresh-machine: debootstrap and chroot need root" >&2; exit 1; }

log=$PWD/fresh-machine.log
: >"$log"
step_start=$SECONDS
step() {
  printf '== %s\n' "$*" | tee -a "$log"
  step_start=$SECONDS
}
took() { printf '== %s: %d s\n' "$1" $((SECONDS - step_start)); }

# The host's tools for making the root come from the project's own list.
sh "$here/tools/install-deps.sh" fresh

root=$(mktemp -d "${FRESH_ROOT_DIR:-/var/tmp}/lexivor-fresh.XXXXXX")
child=""
# Every process whose root is the fresh root: a step still running when the
# script is interrupted, or a server that a step left behind.
kill_inside() {
  local signal=$1 pid link found=no
  for link in /proc/[0-9]*/root; do
    [ "$(readlink "$link" 2>/dev/null)" = "$root" ] || continue
    pid=${link#/proc/}
    pid=${pid%/root}
    kill "-$signal" "$pid" 2>/dev/null && found=yes
  done
  [ "$found" = yes ]
}
cleanup() {
  local status=$?
  trap - EXIT INT TERM
  if [ -n "$child" ] && kill -TERM "$child" 2>/dev/null; then
    wait "$child" 2>/dev/null || true
  fi
  if kill_inside TERM; then
    sleep 2
    kill_inside KILL || true
  fi
  for m in dev/pts dev sys proc; do
    if mountpoint -q "$root/$m"; then umount -l "$root/$m"; fi
  done
  if [ "$keep" = yes ]; then
    echo "fresh-machine: the root is kept at $root (unmounted)"
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The mirror is this machine's own, read from its apt configuration now, so
# that the root fetches from wherever this machine may.
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' | awk '$2 == "bookworm" { print $1; exit }')
[ -n "$mirror" ] || { echo "fresh-machine: no bookworm source in this machine's apt configuration" >&2; exit 1; }

step "debootstrap --variant=minbase bookworm"
debootstrap --variant=minbase bookworm "$root" "$mirror" >>"$log" 2>&1 &
child=$!
wait $child || { tail -n 20 "$log"; exit 1; }
took debootstrap

# The host's sources and the apt settings that govern fetching (proxies,
# validity of snapshot archives); nothing else of the host's.
rm -f "$root/etc/apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  if [ "$f" = /etc/apt/sources.list ]; then
    cp "$f" "$root/etc/apt/sources.list"
  else
    cp "$f" "$root/etc/apt/sources.list.d/"
  fi
done
for f in /etc/apt/apt.conf /etc/apt/apt.conf.d/*; do
  [ -f "$f" ] && grep -q '^[[:space:]]*Acquire' "$f" && cp "$f" "$root/etc/apt/apt.conf.d/"
done
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# The certificate authorities this machine's administrator added (a network
# that inspects TLS signs with its own): the root's ca-certificates takes
# them in when a step installs it, as this machine's did, so that npm reaches
# its registry from the root as from here.
if [ -d /usr/local/share/ca-certificates ]; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi

mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"

git clone -q --no-local --no-checkout "$src" "$root/src/lexivor"
git -C "$root/src/lexivor" checkout -q --detach "$commit"
echo "fresh-machine: testing $commit"

# The README's set-up lines: the indented block under "Set up and try it".
mapfile -t lines < <(awk '
  /^## Set up and try it/ { section = 1; next }
  section && /^## / { exit }
  section && /^    [^ ]/ { block = 1; sub(/^    /, ""); sub(/[[:space:]]+#.*/, ""); print; next }
  section && block && !/^[[:space:]]*$/ { exit }
' "$root/src/lexivor/README.md")
[ ${#lines[@]} -gt 0 ] || { echo "fresh-machine: the README has no set-up block" >&2; exit 1; }

inside() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -euo pipefail -c "cd /src/lexivor && $1"
}
inside 'apt-get update -qq' >>"$log" 2>&1
ls -A "$root/tmp" >"$root/tmp-before" 2>/dev/null
for line in "${lines[@]}"; do
  run=$line
  if [ "$random" = yes ] && [ "$line" = "make test" ]; then
    run="make test CTEST_FLAGS=--schedule-random"
  fi
  step "$run"
  # In the background, so that an interrupt is taken at once, not when the
  # step ends.
  inside "$run" >>"$log" 2>&1 &
  child=$!
  if ! wait $child; then
    tail -n 150 "$log"
    echo "fresh-machine: '$run' failed after $((SECONDS - step_start)) s (whole output: $log)" >&2
    exit 1
  fi
  grep -E '^[0-9]+% tests passed' "$log" | tail -n 1 || true
  took "$run"
done

# The X socket folder belongs to the system (Debian makes it at boot); any
# other file a test run left in /tmp is a fault.
left=$(ls -A "$root/tmp" | grep -vxF -f "$root/tmp-before" | grep -vx '.X11-unix' || true)
if [ -n "$left" ]; then
  echo "fresh-machine: the run left in /tmp:" >&2
  printf '  %s\n' $left >&2
  exit 1
fi
echo "fresh-machine: passed in $SECONDS s"
