#!/bin/sh
# The web benchmark of make bench: installs the anchors of package-lock.json
# here (to-words, number-to-words) by npm ci into BENCH_BUILD/web-anchors,
# then runs bench.mjs against the package of that build on core CPU, and
# keeps what it prints in BENCH_BUILD/web-bench.txt.
#   run.sh BENCH_BUILD CPU [COUNT]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1 cpu=$2 count=${3:-1000000}
anchors="$build/web-anchors"
mkdir -p "$anchors"
cp "$here/package.json" "$here/package-lock.json" "$anchors/"
if ! cmp -s "$anchors/package-lock.json" "$anchors/.installed-lock.json" 2>/dev/null; then
  (cd "$anchors" && npm_config_cache="$anchors/npm-cache" npm_config_update_notifier=false \
    npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
  cp "$anchors/package-lock.json" "$anchors/.installed-lock.json"
fi
taskset -c "$cpu" node "$here/bench.mjs" "$build/web/package" "$anchors" "$count" |
  tee "$build/web-bench.txt"
