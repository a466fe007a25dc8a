#!/usr/bin/env bash
# The check of the graphics calls over a tree made for it: a call in a folder of the program is
# named with its file and line; the toolkit's, the installer's and a comment's are not; the tree
# without that call passes.
#
# graphics_calls_check.sh <graphics_calls.sh> <scratch dir>
set -uo pipefail
check=${1:?the check} scratch=${2:?a scratch folder}
rm -rf "$scratch" && mkdir -p "$scratch"/src/{ui,install,form}
printf '#include "platform/graphics/graphics.h"\nvoid f() { gfx::bar(0, 0, 1, 1); }\n' >"$scratch/src/ui/a.cpp"
printf 'void g() { gfx::line(0, 0, 1, 1); }\n' >"$scratch/src/install/b.cpp"
printf '// gfx::rectangle is drawn by the painter\nint w = 8 / 2;\nvoid h() { w = 1; gfx::rectangle(0, 0, 1, 1); }\n' \
    >"$scratch/src/form/c.cpp"
failures=""
said=$(bash "$check" "$scratch/src" 2>&1) && failures+=$'\n  the call in form/ passed'
grep -q 'src/form/c.cpp:3:' <<<"$said" || failures+=$'\n  it does not name src/form/c.cpp:3'
for never in 'c.cpp:1:' 'src/ui/' 'src/install/'; do
    grep -qF "$never" <<<"$said" && failures+=$'\n  it names '"$never"
done
printf '// gfx::rectangle is drawn by the painter\nvoid h() {}\n' >"$scratch/src/form/c.cpp"
without=$(bash "$check" "$scratch/src" 2>&1) || failures+=$'\n  the tree without the call failed: '"$without"
if [ -n "$failures" ]; then
    echo "The check of the graphics calls is wrong:$failures" >&2
    echo "It said: $said" >&2
    exit 1
fi
