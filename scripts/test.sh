#!/usr/bin/env bash
# Installs what is needed, builds once per configuration and runs every test.
#   scripts/test.sh              release build + sanitizer build, all tests
#   LASTEVAC_SKIP_SANITIZE=1     leave out the sanitizer build (quick local runs)
#   LASTEVAC_SKIP_FUZZ=1         leave out the short fuzz runs
#   LASTEVAC_SKIP_WEB=1          leave out the browser build and its test in headless Chromium
#   LASTEVAC_SKIP_PACKAGE=1      leave out the Debian package and its checks
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# Style first: it takes a second and a file off the style fails the run before any build.
bash scripts/check-format.sh
python3 scripts/check-includes.py

jobs="$(nproc)"
run_suite() {
  local preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # A real X server in memory, so the window and screenshot tests run without a display. The sanitizer
  # build's leak check leaves out libdbus's own buffer (SDL's screensaver inhibition), also in the game
  # processes the tests start.
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" xvfb-run -a -s "-screen 0 1280x720x24" \
    ctest --test-dir "build/$preset" --output-on-failure -j "$jobs" --timeout 600
}

run_suite release
# The Debian package, built as a player installs it and checked: lintian, the software-centre metadata,
# the desktop entry, and the game run from the unpacked package.
if [ "${LASTEVAC_SKIP_PACKAGE:-0}" != "1" ]; then
  bash scripts/package.sh
fi
if [ "${LASTEVAC_SKIP_SANITIZE:-0}" != "1" ]; then
  run_suite sanitize
fi
# Short fuzz runs of every reader of outside data (clang, libFuzzer); scripts/fuzz.sh 600 for a long run.
if [ "${LASTEVAC_SKIP_FUZZ:-0}" != "1" ]; then
  bash scripts/fuzz.sh 10
fi
# The browser version: built (its libraries once into build/web-deps, the game incrementally) and
# played in headless Chromium at a phone's viewport with touch.
if [ "${LASTEVAC_SKIP_WEB:-0}" != "1" ]; then
  bash scripts/web-test.sh
fi
