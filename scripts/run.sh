#!/bin/bash
# Builds the Windows program and starts it under Wine, on a virtual display when
# there is no X display. Returns when the program is closed.
#   run.sh [ARGS...]
# The program gets Russian settings (the system's code page 1251, Russian common dialogs) unless
# VARNELO_WINE_LOCALE or LC_ALL says otherwise.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"

scripts/install-deps.sh
cmake --preset windows
cmake --build --preset windows --target Varnelo

program=$source_dir/build/windows/ui/Varnelo.exe
# A prefix of its own, so that a test run in build/windows cannot end the program.
export VARNELO_WINEPREFIX=$source_dir/build/windows/wineprefix-run
if [[ -z ${VARNELO_WINE_LOCALE:-} && -z ${LC_ALL:-} ]]; then
  export VARNELO_WINE_LOCALE=ru_RU.UTF-8
fi

had_display=${DISPLAY:-}
DISPLAY=$(scripts/wine-session --print-display "$program")
export DISPLAY
if [[ $DISPLAY != "$had_display" ]]; then
  echo "run: no X display was usable, so Varnelo runs on the virtual display $DISPLAY."
  echo "run: to look at it:   scripts/screenshot.sh varnelo.png"
  echo "run: to click in it:  DISPLAY=$DISPLAY xdotool search --name Varnelo"
fi

trap 'scripts/wine-session --stop "$program"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
echo "run: starting $program"
scripts/wine-run "$program" "$@"
