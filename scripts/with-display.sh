#!/bin/sh
# Runs a command with a display: the current one, or a private Xvfb started for it and
# stopped afterwards. Without Xvfb the command runs as it is (window tests then skip).
set -u
if [ -n "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
# Xvfb picks a free display number itself and writes it to fd 3: choosing one here raced with
# other copies of this script started at the same moment (both took the same number, and one
# command then ran on the other's server, which vanished under it).
numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
xvfb=$!
i=0
while [ ! -s "$numfile" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
n=$(tr -dc '0-9' <"$numfile")
rm -f "$numfile"
if [ -z "$n" ]; then
  echo "with-display: Xvfb did not start within 10 s" >&2
  kill "$xvfb" 2>/dev/null
  exit 1
fi
DISPLAY=":$n" "$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $status
