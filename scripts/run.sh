#!/usr/bin/env bash
# Installs what running needs when it is missing, builds the programs and their data files (no
# tests), fills the program directory (default ~/ZEP, or $ZEP_HOME) with them as the installer
# does (scripts/fill_program_dir.sh) and starts ZEP there.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
cd "$src"
scripts/setup.sh run
cmake --preset run >/dev/null
cmake --build build -j "${ZEP_JOBS:-$(nproc)}" --target zep_program

home="${ZEP_HOME:-$HOME/ZEP}"
scripts/fill_program_dir.sh build "$home"
cd "$home"
exec ./zep "$@"
