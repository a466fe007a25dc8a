#!/usr/bin/env bash
# The graphics library is called from the toolkit (ui/) and the installer (install/) alone; every
# other folder of src/ draws through the toolkit's painter and text helpers, so that the look
# stays in one place. Fails naming file:line of each use elsewhere; a mention in a // comment is
# not a use.
#
# graphics_calls.sh <project>/src
set -uo pipefail
src=${1:?the src folder}
cd "$src/.." || exit 2
base=$(basename "$src")
uses=$(grep -rnE --include='*.h' --include='*.cpp' '^([^/]|/[^/])*gfx::' "$base" |
       grep -vE "^$base/(ui|install)/")
if [ -n "$uses" ]; then
    echo "The graphics library is called outside ui/ and install/ (draw through ui/style_painter.h):" >&2
    echo "$uses" >&2
    exit 1
fi
