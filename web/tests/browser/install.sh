#!/bin/sh
# Installs what the playground test drives Chromium with: the versions of
# package-lock.json here, by npm ci, into DEST (in the build). npm's cache
# stays in DEST too, so a second run needs no network.
#   install.sh SOURCE_DIR DEST NPM
set -eu
src=$1 dest=$2 npm=$3
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
cp "$src/package.json" "$src/package-lock.json" "$dest/"
cd "$dest"
if [ -f node_modules/.package-lock.json ] && cmp -s package-lock.json .installed-lock.json; then
  echo "puppeteer-core installed"
  exit 0
fi
npm_config_cache="$dest/npm-cache" npm_config_update_notifier=false \
  "$npm" ci --no-audit --no-fund --ignore-scripts --loglevel=error
cp package-lock.json .installed-lock.json
echo "puppeteer-core installed"
