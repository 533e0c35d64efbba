#!/usr/bin/env bash
# Installs the web build's tools and builds its C libraries once into build/web-deps/ (kept between
# runs: a second run only checks). Called by scripts/web-build.sh.
#   build/web-deps/prefix   headers and static WebAssembly libraries the web preset links
#   build/web-deps/src      the Debian source packages they come from
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
deps="$root/build/web-deps"
prefix="$deps/prefix"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# The toolchain, the browser for the test, and what apt-get source needs. The header-only libraries are
# Debian's own -dev packages, shared with the desktop build.
packages=(emscripten binaryen nodejs npm chromium dpkg-dev tcl python3 fonts-dejavu-core
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev cmake ninja-build make gzip xz-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm and nodejs may come from elsewhere than Debian on a developer's machine: a working command is enough.
if command -v node >/dev/null && command -v npm >/dev/null; then
  keep=()
  for p in "${missing[@]}"; do [ "$p" = nodejs ] || [ "$p" = npm ] || keep+=("$p"); done
  missing=("${keep[@]}")
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "web-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# install-deps.sh asks for the tools alone; the libraries are built by the web build itself.
if [ "${LASTEVAC_WEB_TOOLS_ONLY:-0}" = "1" ]; then exit 0; fi

# Header-only libraries: copies of Debian's, so the web compiler never reads the desktop's /usr/include
# (apart from SDL's, Box2D's and SQLite's in include/, which only the engine sees).
mkdir -p "$prefix/headers"
for h in nlohmann CLI spdlog fmt; do
  if [ ! -d "$prefix/headers/$h" ] || [ "/usr/include/$h" -nt "$prefix/headers/$h" ]; then
    rm -rf "${prefix:?}/headers/$h"
    cp -r "/usr/include/$h" "$prefix/headers/$h"
  fi
done

stamp="$prefix/.built-v1"
if [ -f "$stamp" ]; then
  echo "web-deps: libraries built already ($prefix)"
  exit 0
fi

# Source packages come from the archive the machine already uses: its own apt sources with deb-src in
# place of deb, in a private list (the machine's configuration is left as it is).
apt_dir="$deps/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
  for f in /etc/apt/sources.list.d/*.sources; do
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
fi
if [ -f /etc/apt/sources.list ]; then
  sed -nE 's/^deb[[:space:]]+/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list.d/machine.list"
fi
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
mkdir -p "$apt_dir/cache/archives/partial"
"${sudo_cmd[@]}" apt-get "${apt_options[@]}" update -q
src="$deps/src"
mkdir -p "$src"
sources=(libsdl2 libsdl2-ttf libsdl2-image freetype box2d sqlite3)
(cd "$src" && apt-get "${apt_options[@]}" source --download-only "${sources[@]}")

unpack() { # unpack NAME: the extracted folder of one source package, made once
  local dsc
  dsc="$(ls "$src/$1"_*.dsc | head -n1)"
  local dir="$src/$1"
  if [ ! -d "$dir" ]; then dpkg-source --no-check --skip-patches -x "$dsc" "$dir" >/dev/null; fi
  echo "$dir"
}

jobs="${LASTEVAC_WEB_JOBS:-4}"
# emcc runs JavaScript tools under node; a node that is not Debian's still needs Debian's modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
build_cmake() { # build_cmake NAME CMAKE-OPTIONS...: one library into the prefix
  local name="$1"
  shift
  local dir
  dir="$(unpack "$name")"
  echo "web-deps: building $name"
  emcmake cmake -S "$dir" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 || { tail -n 30 "$deps/build-$name.log"; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build-$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1 || { tail -n 30 "$deps/build-$name.log"; exit 1; }
}

mkdir -p "$prefix/include" "$prefix/lib"
build_cmake libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build_cmake freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build_cmake libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF
build_cmake libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
build_cmake box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite: the one-file amalgamation, made by its own build from the full source, then compiled for the
# web without threads (the game opens the store from its one thread).
sqlite_dir="$(unpack sqlite3)"
echo "web-deps: building sqlite3"
if [ ! -f "$sqlite_dir/sqlite3.c" ]; then
  (cd "$sqlite_dir" && ./configure --disable-tcl >"$deps/build-sqlite3.log" 2>&1 && make sqlite3.c >>"$deps/build-sqlite3.log" 2>&1) ||
    { tail -n 30 "$deps/build-sqlite3.log"; exit 1; }
fi
mkdir -p "$deps/build/sqlite3"
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -c "$sqlite_dir/sqlite3.c" \
  -o "$deps/build/sqlite3/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$deps/build/sqlite3/sqlite3.o"
cp "$sqlite_dir/sqlite3.h" "$prefix/include/"

touch "$stamp"
echo "web-deps: done ($prefix)"
