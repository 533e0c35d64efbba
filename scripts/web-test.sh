#!/usr/bin/env bash
# The browser test: builds the web version (scripts/web-build.sh: the libraries once, the game
# incrementally), serves build/web on 127.0.0.1 and plays it in headless Chromium at a phone's viewport
# with touch (tests/web/browser-test.mjs). Screenshots and figures land in build/web-test/shots.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

bash scripts/web-build.sh
# The test's one npm package, in the build folder; the browser is Debian's chromium.
modules="$root/build/web-test"
if [ ! -f "$modules/node_modules/playwright-core/package.json" ]; then
  mkdir -p "$modules"
  [ -f "$modules/package.json" ] || echo '{"name":"lastevac-web-test","private":true}' >"$modules/package.json"
  (cd "$modules" && npm install --no-audit --no-fund --loglevel=error playwright-core@1)
fi

# A free port on this machine only.
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web >"$modules/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
python3 - "$port" <<'WAIT'
import sys, time, urllib.request
for _ in range(100):
    try:
        urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/index.html", timeout=1)
        break
    except OSError:
        time.sleep(0.1)
WAIT

rm -rf "$modules/shots"
LASTEVAC_WEB_TEST_MODULES="$modules/node_modules" timeout 900 \
  node tests/web/browser-test.mjs "http://127.0.0.1:$port/" "$modules/shots"
