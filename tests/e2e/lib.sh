# shellcheck shell=bash
# Shared by the end-to-end scripts, which source it: the run in a scratch
# copy of the run dir inside a private virtual X server, and the program's
# start, window and clean end there. The sourcing script sets testName (the
# name its messages begin with) first.
#
# A script runs twice: once outside X, where runInsideVirtualX starts it
# again with --inside-x as its first argument, and once inside.

fail() {
  echo "$testName FAILED: $*" >&2
  exit 1
}

# Outside X: checks the program and the run dir, copies the run dir's data
# into a scratch folder (removed at the end) and runs the script again there
# inside a private X server as: <script> --inside-x <binary> [extra ...].
# Exits with the inner run's status. The program never runs in the run dir
# itself: that is the folder a player plays from, with the player's saves,
# log and screenshots, and a test must leave it as it found it.
# Usage: runInsideVirtualX <script> <sorven binary> <run dir> [extra ...]
runInsideVirtualX() {
  local self binary runDir tool
  self=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  binary=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
  [ -x "$binary" ] || fail "no program at $2"
  runDir=$3
  shift 3
  [ -d "$runDir" ] || fail "no run dir at $runDir"
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
  [ -d "$runDir/data" ] || fail "no data in $runDir"
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/sorven-e2e-XXXXXX") || fail "cannot make a scratch folder"
  trap 'rm -rf "$scratch"' EXIT
  trap 'exit 1' HUP INT TERM
  cp -R "$runDir/data" "$scratch/data" || fail "cannot copy the data of $runDir"
  if [ -e "$runDir/Loading.png" ]; then cp "$runDir/Loading.png" "$scratch/" || fail "cannot copy Loading.png"; fi
  cd "$scratch" || fail "cannot enter $scratch"
  # A private X server for this run; -a picks a free display number.
  xvfb-run -a -s "-screen 0 1024x768x24" "$self" --inside-x "$binary" "$@"
  exit $?
}

# --- Inside the virtual X server, in the scratch folder. ---

# The program's output goes to $log; $pid is the running program, if any,
# killed when the script ends.
startInsideX() {
  log=$(mktemp)
  pid=
  trap cleanup EXIT
}

cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null; fi
  rm -f "$log"
}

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
  echo "$testName FAILED: $*" >&2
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
ended() { ! programAlive; }

# True once the program catches SIGTERM, that is once SDL has started and
# turned the signal into a request to close; before that a SIGTERM would
# simply kill it.
catchesSigterm() {
  local caught
  caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  [ -n "$caught" ] && (((16#$caught >> 14) & 1)) || ! programAlive
}

# Ends the program with SIGTERM; it must close within 10 s with exit code 0.
# $1 names the run in the messages.
stopProgram() {
  local status
  kill -TERM "$pid" 2>/dev/null
  waitFor 100 ended || failWithDiagnosis "$1 did not end within 10 s of SIGTERM"
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq 0 ] || failWithDiagnosis "$1 ended with exit code $status after SIGTERM"
}

# In a fresh folder the program tells the player in message boxes that it
# starts new save files, and a modal box would hold up a test. A short
# headless run first, where boxes only go to the output, leaves the saves
# behind; the windowed run then starts as a returning player's would.
# Usage: leaveSaves <sorven binary>
leaveSaves() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$1" >"$log" 2>&1 &
  pid=$!
  if [ -r "/proc/$pid/status" ]; then
    waitFor 200 catchesSigterm
    sleep 1
  else
    sleep 3
  fi
  stopProgram "the headless first run"
}

findWindow() {
  window=$(xdotool search --name '^SORVEN$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || ! programAlive
}

# Starts the program in the X server and waits for its window; $window is
# its id. No window manager runs, so the window gets the keyboard focus
# directly.
# Usage: openWindow <sorven binary>
openWindow() {
  SDL_AUDIODRIVER=dummy "$1" >"$log" 2>&1 &
  pid=$!
  window=
  waitFor 200 findWindow
  programAlive || failWithDiagnosis "the program ended before its window appeared"
  [ -n "$window" ] || failWithDiagnosis "no window titled SORVEN within 20 s"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" ||
    failWithDiagnosis "cannot focus the window"
}
