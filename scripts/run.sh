#!/usr/bin/env bash
# Installs what running needs when it is missing, builds the program and its data files (no
# tests), fills the program directory (default ~/ZEP, or $ZEP_HOME) and starts ZEP there. The
# data files are refreshed (the bank files only when the build's are newer); the user's own
# files (block files, *.DTB, ZEP.ini, LPT1.PRN, a filled-in Vorlage-Zahlungen.csv) are never
# touched.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
cd "$src"
scripts/setup.sh run
cmake --preset run >/dev/null
cmake --build build -j "$(nproc)" --target zep zep_data_files

home="${ZEP_HOME:-$HOME/ZEP}"
mkdir -p "$home" "$home/A"
for f in zep zep-dtaus zep-blz formula.fmg Schrift.fnt Button.img; do
  [ -e "build/program/$f" ] && cp -f "build/program/$f" "$home/"
done
# The bank files stay when zep-blz renewed them after the build made its own.
for f in BTree.BLZ Banken.BLZ; do
  [ -e "build/program/$f" ] && [ ! "$home/$f" -nt "build/program/$f" ] && cp -f "build/program/$f" "$home/"
done
# The template for payments from a spreadsheet is copied once: a user may fill in that copy.
[ -e "build/program/Vorlage-Zahlungen.csv" ] && [ ! -e "$home/Vorlage-Zahlungen.csv" ] &&
  cp "build/program/Vorlage-Zahlungen.csv" "$home/"
cp -f docs/HANDBUCH.txt "$home/HANDBUCH"
cp -f docs/EMS.TXT "$home/EMS.TXT"
cd "$home"
exec ./zep "$@"
