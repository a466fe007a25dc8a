#!/usr/bin/env bash
# The run command's copy step: fills a program directory from a build, as the installer does.
# The programs and data files the build lists in program-files.txt are refreshed (the bank files
# only when the build's are newer, so that files zep-blz renewed stay); HANDBUCH, EMS.TXT and the
# drive A/ come with them; the template Vorlage-Zahlungen.csv only where there is none. The user's own files
# (blocks, *.DTB, ZEP.ini, LPT1.PRN, a filled-in template ...) are never touched.
#
# usage: scripts/fill_program_dir.sh BUILD_DIR PROGRAM_DIR
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build=$1 home=$2
list="$build/program-files.txt"
[ -f "$list" ] || { echo "fill_program_dir.sh: $list is missing (configure $build first)" >&2; exit 1; }

mkdir -p "$home" "$home/A"
while read -r f; do
  [ -n "$f" ] || continue
  from="$build/program/$f"
  [ -e "$from" ] || { echo "fill_program_dir.sh: $from is not built" >&2; exit 1; }
  case "$f" in
    BTree.BLZ | Banken.BLZ) [ "$home/$f" -nt "$from" ] && continue ;;
  esac
  cp -f "$from" "$home/"
done <"$list"
# The template for payments from a spreadsheet, only where there is none: a user may have filled
# in that copy.
if [ -e "$build/program/Vorlage-Zahlungen.csv" ] && [ ! -e "$home/Vorlage-Zahlungen.csv" ]; then
  cp "$build/program/Vorlage-Zahlungen.csv" "$home/"
fi
cp -f "$src/docs/HANDBUCH.txt" "$home/HANDBUCH"
cp -f "$src/docs/EMS.TXT" "$home/EMS.TXT"
