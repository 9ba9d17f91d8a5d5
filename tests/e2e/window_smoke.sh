#!/usr/bin/env bash
# The real program in a real (virtual) X window: it opens a window titled
# SORVEN, answers F11 with a screenshot that holds a picture, and on SIGTERM
# shuts down cleanly with exit code 0.
#
# The program runs in a scratch copy of the run dir's data, never in the run
# dir itself: that is the folder a player plays from, with the player's
# saves, log and screenshots, and a test must leave it as it found it.
#
# Usage: window_smoke.sh <sorven binary> <run dir>
# Needs xvfb-run (xvfb, xauth) and xdotool; reads the screenshot with
# python3, or ImageMagick's identify, or at worst checks its size.
set -u

fail() {
  echo "window smoke test FAILED: $*" >&2
  exit 1
}

if [ "${1-}" != "--inside-x" ]; then
  [ $# -eq 2 ] || fail "usage: $0 <sorven binary> <run dir>"
  binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  [ -x "$binary" ] || fail "no program at $1"
  [ -d "$2" ] || fail "no run dir at $2"
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
  [ -d "$2/data" ] || fail "no data in $2"
  self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/sorven-window-XXXXXX") || fail "cannot make a scratch folder"
  trap 'rm -rf "$scratch"' EXIT
  trap 'exit 1' HUP INT TERM
  cp -R "$2/data" "$scratch/data" || fail "cannot copy the data of $2"
  if [ -e "$2/Loading.png" ]; then cp "$2/Loading.png" "$scratch/" || fail "cannot copy Loading.png"; fi
  cd "$scratch" || fail "cannot enter $scratch"
  # A private X server for this run; -a picks a free display number.
  xvfb-run -a -s "-screen 0 1024x768x24" "$self" --inside-x "$binary"
  exit $?
fi

# --- From here on inside the virtual X server, in the scratch folder. ---
binary=$2
log=$(mktemp)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null; fi
  rm -f "$log"
}
trap cleanup EXIT

# What the program said and which windows exist: a modal message box in
# front of the game is the usual reason for a stall, and the program also
# writes every box's text to its output.
diagnose() {
  echo "--- program output ---" >&2
  cat "$log" >&2
  echo "--- windows on $DISPLAY (any but SORVEN is a message box waiting for OK) ---" >&2
  if command -v xwininfo >/dev/null; then
    xwininfo -root -children 2>/dev/null | grep '^ *0x' >&2
  else
    # xdotool does not see windows named in UTF-8, such as message boxes.
    for w in $(xdotool search --name . 2>/dev/null); do
      echo "  $w: $(xdotool getwindowname "$w" 2>/dev/null)" >&2
    done
  fi
}

failWithDiagnosis() {
  echo "window smoke test FAILED: $*" >&2
  diagnose
  exit 1
}

# Wait up to $1 tenths of a second for the command in the rest of the
# arguments to succeed.
waitFor() {
  local tenths=$1
  shift
  for _ in $(seq 1 "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

programAlive() { kill -0 "$pid" 2>/dev/null; }

# True once the program catches SIGTERM, that is once SDL has started and
# turned the signal into a request to close; before that a SIGTERM would
# simply kill it.
catchesSigterm() {
  local caught
  caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  [ -n "$caught" ] && (((16#$caught >> 14) & 1)) || ! programAlive
}

# In a fresh folder the program tells the player in message boxes that it
# starts new save files, and a modal box would hold up this test. A short
# headless run first, where boxes only go to the output, leaves the saves
# behind; the windowed run then starts as a returning player's would.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$binary" >"$log" 2>&1 &
pid=$!
if [ -r "/proc/$pid/status" ]; then
  waitFor 200 catchesSigterm
  sleep 1
else
  sleep 3
fi
kill -TERM "$pid" 2>/dev/null
ended() { ! programAlive; }
waitFor 100 ended || failWithDiagnosis "the headless first run did not end within 10 s of SIGTERM"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || failWithDiagnosis "the headless first run ended with exit code $status"

SDL_AUDIODRIVER=dummy "$binary" >"$log" 2>&1 &
pid=$!

findWindow() {
  window=$(xdotool search --name '^SORVEN$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || ! programAlive
}
window=
waitFor 200 findWindow
programAlive || failWithDiagnosis "the program ended before its window appeared"
[ -n "$window" ] || failWithDiagnosis "no window titled SORVEN within 20 s"
echo "window $window is up"

# No window manager runs, so the window gets the keyboard focus directly.
# The key is held for a moment so that at least one frame sees it.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" ||
  failWithDiagnosis "cannot focus the window"
if ! { xdotool keydown F11 && sleep 0.3 && xdotool keyup F11; }; then
  failWithDiagnosis "xdotool cannot send F11"
fi

shotReady() { compgen -G 'Screen*.bmp' >/dev/null || ! programAlive; }
waitFor 100 shotReady
programAlive || failWithDiagnosis "the program ended after F11"
shot=$(compgen -G 'Screen*.bmp' | head -n 1)
[ -n "$shot" ] || failWithDiagnosis "F11 made no Screen*.bmp within 10 s"
sleep 0.5  # let the writer finish the file
echo "screenshot $shot, $(wc -c <"$shot") bytes"

# The screenshot must hold a picture, not one flat colour.
colours=
if command -v python3 >/dev/null; then
  colours=$(python3 - "$shot" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
if data[:2] != b"BM":
    print(0); sys.exit()
offset = struct.unpack_from("<I", data, 10)[0]
width, height = struct.unpack_from("<ii", data, 18)
bits = struct.unpack_from("<H", data, 28)[0]
step = bits // 8
row = (width * step + 3) & ~3
seen = set()
for y in range(abs(height)):
    start = offset + y * row
    for x in range(width):
        seen.add(data[start + x * step:start + x * step + 3])
print(len(seen))
EOF
)
elif command -v identify >/dev/null; then
  colours=$(identify -format '%k' "$shot" 2>/dev/null)
fi
if [ -n "$colours" ]; then
  echo "screenshot holds $colours colours"
  [ "$colours" -gt 1 ] 2>/dev/null || failWithDiagnosis "the screenshot is one flat colour (or unreadable)"
else
  # Nothing here reads pixels: a full 24-bit picture is at least its pixels.
  echo "no python3 or identify: checking the size only"
  [ "$(wc -c <"$shot")" -gt 10000 ] || failWithDiagnosis "the screenshot is too small to be a frame"
fi
kill -TERM "$pid"
waitFor 100 ended || failWithDiagnosis "the program did not end within 10 s of SIGTERM"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || failWithDiagnosis "the program ended with exit code $status after SIGTERM"
echo "window smoke test passed"
