#!/usr/bin/env bash
# Checks that varnok-startup times what it says, on windows whose timings are known: the empty window
# shown 400 ms after it starts and then repainted for 600 ms must measure as mapped after 400 ms and
# painted 600 ms after that; a program that shows no window must fail the run, not time it.
#   bench/startup_check.sh VARNOK_STARTUP VARNOK_EMPTYWINDOW
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export VARNOK_STARTUP="$1"
empty="$2"
fail() { echo "FAIL: $*"; echo "$out"; exit 1; }

out=$(VARNOK_EMPTY_SHOW_AFTER_MS=400 VARNOK_EMPTY_PAINT_FOR_MS=600 \
  "$here/startup.sh" --pairs 1 --warmup 0 "$empty" "$empty" 2>&1)
status=$?
[ "$status" -eq 77 ] && { echo "SKIP: $out"; exit 77; }
[ "$status" -eq 0 ] || fail "the run failed"
launches=$(grep '^launch' <<<"$out")
[ "$(wc -l <<<"$launches")" -eq 2 ] || fail "expected one launch of each"
while read -r _ _ _ _ mapped _ _ painted _ size title; do
  awk -v m="$mapped" -v p="$painted" 'BEGIN { exit !(m >= 400) }' || fail "mapped at $mapped ms, before the window was shown"
  awk -v m="$mapped" -v p="$painted" 'BEGIN { exit !(p - m >= 550) }' || fail "painted at $painted ms, before the repainting stopped"
  awk -v m="$mapped" -v p="$painted" 'BEGIN { exit !(p - m < 1100) }' || fail "painted at $painted ms, long after the repainting stopped"
  [ "$size $title" = '658x642 "Form1"' ] || fail "measured the wrong window: $size $title"
done <<<"$launches"
grep -q '^program/empty' <<<"$out" || fail "no ratios printed"

if out=$("$here/startup.sh" --pairs 1 --warmup 0 --timeout 5000 /bin/true "$empty" 2>&1); then
  fail "a program that showed no window was timed"
fi
grep -q 'ended before its window was painted' <<<"$out" || fail "the failure does not say why"
echo "startup timer: passed"
