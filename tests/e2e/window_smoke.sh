#!/usr/bin/env bash
# The real program in a real (virtual) X window: it opens a window titled
# SORVEN, answers F11 with a screenshot that holds a picture, and on SIGTERM
# shuts down cleanly with exit code 0.
#
# The program runs in a scratch copy of the run dir's data, never in the run
# dir itself (see lib.sh).
#
# Usage: window_smoke.sh <sorven binary> <run dir>
# Needs xvfb-run (xvfb, xauth) and xdotool; reads the screenshot with
# python3, or ImageMagick's identify, or at worst checks its size.
set -u

testName="window smoke test"
. "$(dirname "$0")/lib.sh"

if [ "${1-}" != "--inside-x" ]; then
  [ $# -eq 2 ] || fail "usage: $0 <sorven binary> <run dir>"
  runInsideVirtualX "$0" "$1" "$2"
fi

# --- From here on inside the virtual X server, in the scratch folder. ---
binary=$2
startInsideX
leaveSaves "$binary"
openWindow "$binary"
echo "window $window is up"

# The key is held for a moment so that at least one frame sees it.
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
stopProgram "the program"
echo "window smoke test passed"
