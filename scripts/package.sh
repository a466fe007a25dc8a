#!/usr/bin/env bash
# Builds the Debian package zep_<version>_<arch>.deb: installs what building and packing need
# when it is missing, builds the run preset (no tests) in build/, packs everything
# `cmake --install` puts into /usr with CPack and prints the package's path. The version and the
# time of its files are the release's (packaging/changelog).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
cd "$src"
scripts/setup.sh package
cmake --preset run >/dev/null
cmake --build build -j "${ZEP_JOBS:-$(nproc)}"
rm -f build/zep_*.deb
(cd build && cpack -G DEB >cpack.log 2>&1) || { cat build/cpack.log >&2; exit 1; }
deb=$(ls build/zep_*_*.deb)
echo "$src/$deb"
