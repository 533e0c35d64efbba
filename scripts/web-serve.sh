#!/usr/bin/env bash
# Serves the browser version (build/web, made by scripts/web-build.sh) on this machine only:
#   scripts/web-serve.sh [PORT]     then open http://127.0.0.1:PORT/ (8000 by default)
set -euo pipefail
cd "$(dirname "$0")/../build/web"
port="${1:-8000}"
echo "Last Evac: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1
