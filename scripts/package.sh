#!/usr/bin/env bash
# Builds the Debian package of the game into build/package/ (lastevac_<version>_<arch>.deb) and checks
# it: lintian, appstreamcli and desktop-file-validate, then the installed-package test (the .deb unpacked
# into a scratch root, the game run from there).
#   scripts/package.sh            build and check
#   scripts/package.sh --no-check build only
# Install the result with: sudo apt install ./build/package/lastevac_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/package
jobs="${LASTEVAC_JOBS:-$(nproc)}"
# The package holds the release build's game (stripped) and its manual page, laid out for Debian.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target lastevac lastevac-docs
mkdir -p "$build"
rm -f "$build"/lastevac_*.deb
cpack --config build/release/CPackConfig.cmake -B "$PWD/$build" >/dev/null
rm -rf "$build/_CPack_Packages"
deb="$(ls "$build"/lastevac_*.deb)"
echo "package: $deb"

if [ "${1:-}" = "--no-check" ]; then
  exit 0
fi

# Errors fail the run. Warnings kept on purpose are in packaging/lintian-kept-warnings, each with its reason.
lintian --fail-on error --suppress-tags-from-file packaging/lintian-kept-warnings "$deb"
appstreamcli validate --no-net build/release/org.lastevac.LastEvac.metainfo.xml
desktop-file-validate packaging/org.lastevac.LastEvac.desktop
version="$(sed -n 's/^project(LastEvac VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
cmake -DDEB="$deb" -DWORK_DIR="$PWD/$build/installed" -DVERSION="$version" -P tests/PackageSmoke.cmake
echo "package: checks passed"
