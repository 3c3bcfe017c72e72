#!/bin/bash
# Takes a screenshot of the whole display Varnelo runs on.
#   screenshot.sh [OUTPUT.png]    (default: build/screenshot.png)
# The display is DISPLAY when set, otherwise the virtual one that scripts/run.sh
# (or else the Windows tests) started.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
output=${1:-$source_dir/build/screenshot.png}
session=$source_dir/scripts/wine-session

display=${DISPLAY:-}
if [[ -z $display ]]; then
  # scripts/run.sh runs the program in a prefix of its own; the tests in the build folder's.
  display=$(VARNELO_WINEPREFIX=$source_dir/build/windows/wineprefix-run "$session" --running-display) ||
    display=$(env -u VARNELO_WINEPREFIX "$session" --running-display "$source_dir/build/windows") ||
    { echo "screenshot: no display to take (is scripts/run.sh running?)" >&2; exit 1; }
fi

mkdir -p "$(dirname "$output")"
import -display "$display" -window root "$output"
echo "screenshot: $output (display $display)"
