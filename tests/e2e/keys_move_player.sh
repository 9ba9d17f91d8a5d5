#!/usr/bin/env bash
# The real program in a real (virtual) X window, played with the keyboard:
# past the splash, SELECT STAGE on the title, into the first stage, and then
# the right arrow walks the player. Two screenshots (F11), before and after
# the walk, must differ where the player stood and where it walked to, with
# the game still on screen after it.
#
# Usage: keys_move_player.sh <sorven binary> <run dir>
# The program runs in a scratch copy of the run dir (see lib.sh), so its
# saves, log and screenshots never land in the run dir. Needs xvfb-run
# (xvfb, xauth), xdotool and python3; read_screenshot.py beside it reads the
# screenshots.
set -u

testName="keys-move-player test"
. "$(dirname "$0")/lib.sh"

if [ "${1-}" != "--inside-x" ]; then
  [ $# -eq 2 ] || fail "usage: $0 <sorven binary> <run dir>"
  command -v python3 >/dev/null || fail "python3 is not installed"
  reader=$(cd "$(dirname "$0")" && pwd)/read_screenshot.py
  [ -r "$reader" ] || fail "no screenshot reader at $reader"
  runInsideVirtualX "$0" "$1" "$2" "$reader"
fi

# --- From here on inside the virtual X server, in the scratch folder. ---
binary=$2
reader=$3
startInsideX
leaveSaves "$binary"
openWindow "$binary"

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

stopProgram "the program"
echo "keys-move-player test passed"
