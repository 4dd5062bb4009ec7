#!/usr/bin/env bash
# Serves the site of scripts/build-web.sh on this machine only, for a game
# in the browser: http://127.0.0.1:PORT/ (default port 8122).
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8122}"
site=build-web/site
if [ ! -f "$site/index.html" ]; then
  echo "serve-web: no site yet; make it with scripts/build-web.sh" >&2
  exit 1
fi
echo "serve-web: http://127.0.0.1:$port/ (Ctrl-C stops it)"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
