#!/usr/bin/env bash
# Builds the browser page (scripts/build-web.sh) and runs its tests in headless Chromium through
# puppeteer-core (tests/web). CORVEL_CHROMIUM names the browser when it is not on PATH.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh chromium
# Node.js from Debian unless one is already there (another build of it brings its own npm).
command -v npm >/dev/null || bash scripts/install-packages.sh nodejs npm
bash scripts/build-web.sh
# The page's servers in the tests: the native dev server.
cmake --preset default >/dev/null
cmake --build --preset default --target corvel-devserver
cd tests/web
npm ci --no-audit --no-fund --silent
node --test --test-concurrency=1 page.test.mjs servers.test.mjs
