#!/usr/bin/env bash
# The browser page in Debian's chromium, headless (web/test/). Skipped (77)
# where the page has not been built by scripts/web.sh or node or chromium
# is missing.
set -euo pipefail
source_dir=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$source_dir"
page=${RTE_WEB_PAGE:-$source_dir/build-web/routenkonverter.html}
for tool in node chromium; do
  if ! command -v "$tool" >/dev/null; then
    echo "übersprungen: $tool fehlt"
    exit 77
  fi
done
if [ ! -f "$page" ] || [ ! -d web/node_modules/puppeteer-core ]; then
  echo "übersprungen: erst scripts/web.sh ausführen"
  exit 77
fi
# A home of its own: the user's browser settings stay out of it.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache RTE_WEB_PAGE=$page \
  node --test --test-concurrency=1 web/test/*.test.mjs
