#!/usr/bin/env bash
# Serves the web build (scripts/web_build.sh) on http://127.0.0.1:PORT/ for trying it (default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
site="${WEB_BUILD_DIR:-build-web}/site"
if [ ! -f "$site/index.html" ]; then
  echo "no web build in $site: run bash scripts/web_build.sh first" >&2
  exit 1
fi
exec node web/serve.js "$site" "${1:-8080}"
