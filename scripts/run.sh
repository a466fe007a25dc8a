#!/usr/bin/env bash
# Installs what is missing, builds, fills the program directory (default ~/ZEP, or $ZEP_HOME)
# and starts ZEP there. The data files are refreshed; the user's own files (block files,
# *.DTB, ZEP.ini, LPT1.PRN) are never touched.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
cd "$src"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build build -j "$(nproc)"

home="${ZEP_HOME:-$HOME/ZEP}"
mkdir -p "$home" "$home/A"
for f in zep formula.fmg Schrift.fnt Button.img BTree.BLZ; do
  [ -e "build/program/$f" ] && cp -f "build/program/$f" "$home/"
done
for f in HANDBUCH EMS.TXT; do
  [ -e "build/diskette/$f" ] && cp -f "build/diskette/$f" "$home/"
done
cd "$home"
exec ./zep "$@"
