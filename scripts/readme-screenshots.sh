#!/bin/bash
# Retakes the README's pictures of the main window and the About window: builds the
# program if needed, runs it in Russian under Wine on a virtual display of its own,
# photographs each window and ends every process it started.
#   readme-screenshots.sh [BUILD_DIR]    (default: build/windows)
# Writes docs/screenshots/main-window.png and docs/screenshots/about-window.png.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"
build_dir=${1:-$source_dir/build/windows}
output_dir=$source_dir/docs/screenshots

die() {
  echo "readme-screenshots: $*" >&2
  exit 1
}

scripts/install-deps.sh
if [[ ! -f $build_dir/CMakeCache.txt ]]; then
  cmake --preset windows -B "$build_dir"
fi
cmake --build "$build_dir" --target Varnelo
build_dir=$(cd "$build_dir" && pwd)
program=$build_dir/ui/Varnelo.exe

# A prefix and a display of their own: the pictures must not depend on the caller's
# screen, and stopping them must not end a test run or scripts/run.sh.
export VARNELO_WINEPREFIX=$build_dir/wineprefix-shots
export VARNELO_WINE_LOCALE=ru_RU.UTF-8
unset DISPLAY

scratch=$(mktemp -d)
finish() {
  scripts/wine-session --stop "$program" || true
  rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# A new prefix takes seconds; the lock inside wine-session gives up after three minutes.
timeout 240 scripts/wine-run --detach "$program" || die "could not start $program under Wine"
DISPLAY=$(scripts/wine-session --print-display "$program")
export DISPLAY

# xdotool matches titles against WM_NAME, which Wine fills with "?" for Cyrillic, so
# visible windows are compared by the UTF-8 name it reads back.
visible_window_named() {  # TITLE
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    if [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

wait_for_window() {  # TITLE SECONDS
  local tenths
  for ((tenths = 0; tenths < $2 * 10; tenths++)); do
    visible_window_named "$1" && return 0
    sleep 0.1
  done
  die "no window \"$1\" appeared within $2 s"
}

# A focused slider's thumb and the memo's caret blink; of a few pictures spread over
# more than one blink the brightest is the one with the blink off.
photograph() {  # WINDOW OUTPUT
  local shot best="" brightness best_brightness=-1
  for shot in 1 2 3 4 5 6; do
    timeout 20 import -window "$1" "$scratch/shot-$shot.png" || die "could not take window $1"
    brightness=$(convert "$scratch/shot-$shot.png" -colorspace Gray -format '%[fx:mean]' info:)
    if awk -v a="$brightness" -v b="$best_brightness" 'BEGIN { exit !(a > b) }'; then
      best=$scratch/shot-$shot.png
      best_brightness=$brightness
    fi
    sleep 0.25
  done
  # Without the time stamps, an unchanged window gives an unchanged file.
  convert "$best" -strip "$scratch/final.png"
  mv "$scratch/final.png" "$2"
  echo "readme-screenshots: $2"
}

main_window=$(wait_for_window Varnelo 60)
# The pointer starts in the middle of the screen, over the window: keep hover
# effects out of the picture.
xdotool mousemove 0 0

# Wine draws the frame of an unmanaged window itself: equal borders left, right and
# below, the caption above. The window's client area is 439 x 286 at 96 dpi.
eval "$(xdotool getwindowgeometry --shell "$main_window")"
border=$(((WIDTH - 439) / 2))
caption=$((HEIGHT - 286 - border))
if ((WIDTH != 439 + 2 * border || border < 0 || caption <= 0)); then
  die "the main window is ${WIDTH}x${HEIGHT}, not a frame around 439x286 (is the display not at 96 dpi?)"
fi

mkdir -p "$output_dir"
photograph "$main_window" "$output_dir/main-window.png"

# The "?" button lies at 8,264 in the client area and is 17 x 17.
xdotool mousemove --window "$main_window" $((border + 8 + 8)) $((caption + 264 + 8)) click 1
about_window=$(wait_for_window "О программе" 10)
photograph "$about_window" "$output_dir/about-window.png"
