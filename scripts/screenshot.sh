#!/bin/bash
# Takes a screenshot of the whole display Varnelo runs on.
#   screenshot.sh [OUTPUT.png]    (default: build/screenshot.png)
# The display is DISPLAY when set, otherwise the virtual one that scripts/run.sh
# (or else the Windows tests) started.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
output=${1:-$source_dir/build/screenshot.png}

display=${DISPLAY:-}
if [[ -z $display ]]; then
  for state in "$source_dir"/build/windows/wineprefix-run.state "$source_dir"/build/windows/wineprefix.state; do
    if [[ -s $state/display ]] && read -r number <"$state/display" && [[ -S /tmp/.X11-unix/X$number ]]; then
      display=:$number
      break
    fi
  done
fi
[[ -n $display ]] || { echo "screenshot: no display to take (is scripts/run.sh running?)" >&2; exit 1; }

mkdir -p "$(dirname "$output")"
import -display "$display" -window root "$output"
echo "screenshot: $output (display $display)"
