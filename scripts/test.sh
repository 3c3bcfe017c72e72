#!/bin/bash
# Builds everything and runs every test: the native, sanitizer and Windows (under
# Wine) presets, then the release tests, each even if another failed. Ends with each
# step's summary and the totals; the exit code is non-zero if anything failed.
set -uo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir" || exit 1

scripts/install-deps.sh || exit 1

presets=(native sanitize windows)
declare -A outcome
passed_total=0
failed_total=0
status=0
log_dir=$(mktemp -d)

stop_wine() {
  scripts/wine-session --stop || true
}
trap 'stop_wine; rm -rf "$log_dir"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Adds the summary line in CTest's words from STEP's log to the totals; a step fails
# if it exited non-zero or printed no summary.
tally() {  # STEP EXIT-STATUS
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log_dir/$1.log" | tail -1)
  if [[ $summary =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    failed_total=$((failed_total + BASH_REMATCH[1]))
    passed_total=$((passed_total + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
  outcome[$1]="${summary:-no tests ran}"
  if [[ $2 -ne 0 || -z $summary ]]; then
    status=1
  fi
}

for preset in "${presets[@]}"; do
  echo "==== $preset: configure, build, test"
  started=$SECONDS
  if ! cmake --preset "$preset"; then
    outcome[$preset]="configure failed"
    status=1
    continue
  fi
  if [[ $preset == windows ]]; then
    # Test discovery runs the tests under Wine during the build: make the prefix first.
    scripts/wine-session --prepare build/windows || true
  fi
  # Keep going past a failed file so that the rest is still built and tested.
  build_ok=true
  cmake --build --preset "$preset" -- -k 0 || build_ok=false
  ctest --preset "$preset" 2>&1 | tee "$log_dir/$preset.log"
  tally "$preset" "${PIPESTATUS[0]}"
  if ! $build_ok; then
    outcome[$preset]+=" (build failed)"
    status=1
  fi
  outcome[$preset]+=" [$((SECONDS - started)) s]"
done
stop_wine

# The files users download, built twice and compared, then used under Wine.
echo "==== release: build twice, compare, unpack, install and use under Wine"
started=$SECONDS
tests/release/release-tests.sh 2>&1 | tee "$log_dir/release.log"
tally release "${PIPESTATUS[0]}"
outcome[release]+=" [$((SECONDS - started)) s]"

echo
echo "==== summary"
for step in "${presets[@]}" release; do
  printf '%-9s %s\n' "$step:" "${outcome[$step]}"
done
echo "$passed_total passed, $failed_total failed"
exit "$status"
