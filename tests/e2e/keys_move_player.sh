#!/usr/bin/env bash
# The real program in a real (virtual) X window, played with the keyboard:
# past the splash, SELECT STAGE on the title, into the first stage, and then
# the right arrow walks the player. Two screenshots (F11), before and after
# the walk, must differ where the player stood and where it walked to, and
# nowhere near the top of the screen, which does not scroll on this walk.
#
# Usage: keys_move_player.sh <sorven binary> <run dir>
# The program runs in a scratch copy of the run dir, so its saves, log and
# screenshots never land in the run dir. Needs xvfb-run (xvfb, xauth),
# xdotool and python3; read_screenshot.py beside it reads the screenshots.
set -u

fail() {
  echo "keys-move-player test FAILED: $*" >&2
  exit 1
}

if [ "${1-}" != "--inside-x" ]; then
  [ $# -eq 2 ] || fail "usage: $0 <sorven binary> <run dir>"
  binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  [ -x "$binary" ] || fail "no program at $1"
  [ -d "$2/data" ] || fail "no data in the run dir $2"
  for tool in xvfb-run xdotool python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
  self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  reader=$(dirname "$self")/read_screenshot.py
  [ -r "$reader" ] || fail "no screenshot reader at $reader"
  scratch=$(mktemp -d) || fail "cannot make a scratch folder"
  trap 'rm -rf "$scratch"' EXIT
  cp -R "$2/data" "$scratch/data" || fail "cannot copy the data"
  [ -f "$2/Loading.png" ] && cp "$2/Loading.png" "$scratch/"
  cd "$scratch" || fail "cannot enter $scratch"
  # A private X server for this run; -a picks a free display number.
  xvfb-run -a -s "-screen 0 1024x768x24" "$self" --inside-x "$binary" "$reader"
  exit $?
fi

# --- From here on inside the virtual X server, in the scratch folder. ---
binary=$2
reader=$3
log=$(mktemp)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null; fi
  rm -f "$log"
}
trap cleanup EXIT

failWithDiagnosis() {
  echo "keys-move-player test FAILED: $*" >&2
  echo "--- program output ---" >&2
  cat "$log" >&2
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
ended() { ! programAlive; }

# True once SDL has started and turned SIGTERM into a request to close.
catchesSigterm() {
  local caught
  caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  [ -n "$caught" ] && (((16#$caught >> 14) & 1)) || ! programAlive
}

# A fresh folder makes the program announce new save files in message
# boxes; a short headless run first leaves the saves behind, so the windowed
# run meets no box.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$binary" >"$log" 2>&1 &
pid=$!
waitFor 200 catchesSigterm
sleep 1
kill -TERM "$pid" 2>/dev/null
waitFor 100 ended || failWithDiagnosis "the headless first run did not end within 10 s of SIGTERM"
wait "$pid"
pid=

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
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" ||
  failWithDiagnosis "cannot focus the window"

probe() { python3 "$reader" "$@"; }

# A key held for a few frames (a frame lasts at least 30 ms), then a pause.
press() {
  xdotool keydown "$1" && sleep "${2:-0.15}" && xdotool keyup "$1" || failWithDiagnosis "xdotool cannot send $1"
  sleep "${3:-0.3}"
}

# A fresh screenshot of the window as Screen00000.bmp.
shotReady() { [ -s Screen00000.bmp ] || ! programAlive; }
shoot() {
  rm -f Screen*.bmp
  press F11 0.15 0.1
  waitFor 100 shotReady
  programAlive || failWithDiagnosis "the program ended"
  [ -s Screen00000.bmp ] || failWithDiagnosis "F11 made no screenshot within 10 s"
  sleep 0.3  # let the writer finish the file
}

# Past the splash: Z until the title's menu shows. Presses made while the
# program still loads or a fade runs are lost, so each try looks first.
line=-1
for _ in $(seq 1 30); do
  shoot
  line=$(probe cursor Screen00000.bmp) || failWithDiagnosis "cannot read the screenshot"
  [ "$line" -ge 0 ] && break
  press z 0.15 0.7
done
[ "$line" -ge 0 ] || failWithDiagnosis "the title menu did not show"

# SELECT STAGE (line 2), at stage 1, then Z.
for _ in $(seq 1 10); do
  [ "$line" -eq 2 ] && break
  if [ "$line" -lt 2 ]; then press Down; else press Up; fi
  shoot
  line=$(probe cursor Screen00000.bmp) || failWithDiagnosis "cannot read the screenshot"
done
[ "$line" -eq 2 ] || failWithDiagnosis "the cursor did not reach SELECT STAGE"
press z 0.15 0.5

# Through the current-place screen into the first stage.
inGame=
for _ in $(seq 1 30); do
  shoot
  if probe game Screen00000.bmp; then
    inGame=1
    break
  fi
  sleep 0.5
done
[ -n "$inGame" ] || failWithDiagnosis "the first stage did not show"

# The stage's enemies walk up and may knock the player down for a moment,
# when no input is read; a few tries ride that out.
walked=
for _ in 1 2 3 4; do
  sleep 0.5
  shoot
  mv Screen00000.bmp before.bmp
  press Right 0.5 0.5
  shoot
  mv Screen00000.bmp after.bmp
  if probe walked before.bmp after.bmp; then
    walked=1
    break
  fi
done
[ -n "$walked" ] || failWithDiagnosis "the screenshots do not show the player walking right"

kill -TERM "$pid"
waitFor 100 ended || failWithDiagnosis "the program did not end within 10 s of SIGTERM"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || failWithDiagnosis "the program ended with exit code $status after SIGTERM"
echo "keys-move-player test passed"
