#!/usr/bin/env bash
# The accessibility audit of the web build's start page and a game page, in Debian's chromium:
#   bash scripts/lighthouse.sh [PORT] [GAME]     (after scripts/web_build.sh; default port 8080)
# Prints each page's accessibility score and the audits that failed; the reports go to
# build-web/lighthouse/.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
game="${2:-heistgrid}"
site="${WEB_BUILD_DIR:-build-web}/site"
out="${WEB_BUILD_DIR:-build-web}/lighthouse"
[ -f "$site/index.html" ] || { echo "no web build in $site: run bash scripts/web_build.sh first" >&2; exit 1; }
mkdir -p "$out"
node web/serve.js "$site" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  node -e 'fetch(process.argv[1]).then(() => process.exit(0), () => process.exit(1))' "http://127.0.0.1:$port/" && break
  sleep 0.1
done
audit() {
  local name="$1" url="$2"
  node_modules/.bin/lighthouse "$url" --quiet --only-categories=accessibility --output=json \
    --output-path="$out/$name.json" --chrome-path="$(command -v chromium)" \
    --chrome-flags="--headless=new --no-sandbox --disable-gpu" >/dev/null
  node -e '
    const r = require(process.argv[1]);
    const failed = Object.values(r.audits).filter((a) => a.score === 0).map((a) => a.id);
    console.log(process.argv[2] + ": accessibility " + Math.round(r.categories.accessibility.score * 100) +
                (failed.length ? " (failed: " + failed.join(", ") + ")" : ""));
  ' "$PWD/$out/$name.json" "$name"
}
audit start "http://127.0.0.1:$port/"
audit game "http://127.0.0.1:$port/play.html?game=$game"
