#!/usr/bin/env bash
# Builds the browser version into build/web/ (the page, lastevac.js, lastevac.wasm, lastevac.data, the
# manifest, icon and service worker): a static folder any web server can serve.
#   scripts/web-build.sh                 install what is missing, build the libraries once, build the game
#   scripts/web-serve.sh                 serve build/web on http://127.0.0.1:8000/
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/web-deps.sh
# emcc runs its JavaScript tools under node; where node is not Debian's own they still need Debian's
# node modules (acorn and friends).
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
cmake --preset web >/dev/null
cmake --build --preset web -j "${LASTEVAC_WEB_JOBS:-4}"
for f in lastevac.js lastevac.wasm lastevac.data index.html service-worker.js; do
  [ -s "build/web/$f" ] || { echo "web-build: build/web/$f is missing" >&2; exit 1; }
done
echo "web-build: build/web is ready ($(du -sh build/web | cut -f1)); serve it with scripts/web-serve.sh"
