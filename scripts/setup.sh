#!/usr/bin/env bash
# Installs the Debian packages that are missing: scripts/setup.sh run installs what building and
# running the program needs, scripts/setup.sh package also what packing it as a Debian package
# needs, scripts/setup.sh (or test) also what the tests and benchmarks need.
set -euo pipefail

# The program, its data files and its window; cairo and FreeType are loaded at the first PDF
# printout, libqrencode at the first PDF list with GiroCodes and libcups at the first printer
# list or CUPS printout, so their libraries are named here as well as their headers. ICU spells
# the letters for the banks.
RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libfreetype-dev libcairo2-dev libcairo2 libfreetype6
  libqrencode-dev libqrencode4 libcups2-dev libcups2
  fonts-dejavu-core console-setup-linux ktoblzcheck libktoblzcheck1-dev libxml2-dev libicu-dev
)
# The Debian package: dpkg-shlibdeps finds the libraries the programs link, file tells CPack
# which files are programs.
PACKAGE_PACKAGES=(dpkg-dev file)
# The tests and benchmarks: GoogleTest, Google Benchmark, the DTAUS parser, Xvfb, schema, PDF and
# desktop checks, a QR decoder for the GiroCodes (zbarimg), the manual page checks, fuzzing, nm
# for the check of the writable globals, the package checks (lintian, appstreamcli), and a CUPS
# server the printing tests start on a socket of their own (never the system's).
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev binutils
  libobantoo-java default-jdk-headless
  xvfb xauth
  libxml2-utils poppler-utils zbar-tools desktop-file-utils groff-base man-db
  clang libclang-rt-14-dev
  cups-daemon cups-client
  lintian appstream
)

case "${1:-test}" in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  package) PACKAGES=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}") ;;
  test) PACKAGES=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: scripts/setup.sh [run|package|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
