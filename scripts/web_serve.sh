#!/usr/bin/env bash
# Serves the web build (scripts/web_build.sh) on http://127.0.0.1:PORT/ for trying it (default 8080),
# with its compressed copies. A file of the site changed by hand since the build gets fresh copies
# and a new service worker version first, so a browser that kept the old one picks it up.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${WEB_BUILD_DIR:-build-web}"
site="$dir/site"
if [ ! -f "$site/index.html" ]; then
  echo "no web build in $site: run bash scripts/web_build.sh first" >&2
  exit 1
fi
python3 web/finish_site.py "$site" web/sw.js "$dir/compressed"
exec node web/serve.js "$site" "${1:-8080}"
