#!/usr/bin/env bash
# The Debian package of a build, in steps that ctest runs as tests (tests/packaging/CMakeLists.txt):
#
#   build                 packs the build with CPack into $ZEP_WORK and unpacks it (dpkg -x)
#   Contents              dpkg -c lists the programs, the data, a manual page for every program,
#                         the metainfo; the dependencies dpkg-shlibdeps cannot see are declared
#   Lintian               no error and no warning (skipped where lintian is missing)
#   AppStream             appstreamcli validates the metainfo without a remark
#   ManualPages           every page renders without a warning, also through man(1)
#   UnpackedProgramsRun   the programs of the unpacked package work from there
#
# The environment names the build (ZEP_BUILD), the work folder (ZEP_WORK), the version, the
# programs in bin/ (ZEP_PROGRAMS) and the data files (ZEP_DATA_FILES).
set -euo pipefail
SKIP=77
work=$ZEP_WORK
root=$work/root
deb=$work/zep_${ZEP_VERSION}_$(dpkg --print-architecture).deb

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

skip_without() {
  command -v "$1" >/dev/null || {
    echo "SKIPPED: $1 is missing (scripts/setup.sh test installs it)"
    exit $SKIP
  }
}

step_build() {
  rm -rf "$work"
  mkdir -p "$work"
  cpack --config "$ZEP_BUILD/CPackConfig.cmake" -B "$work" -G DEB >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
  [ -f "$deb" ] || { ls "$work"; fail "no package named $(basename "$deb")"; }
  dpkg -x "$deb" "$root"
  echo "$deb"
}

step_Contents() {
  local listing missing=() p f
  listing=$(dpkg -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
  want() { grep -qxF "$1" <<<"$listing" || missing+=("$1"); }
  for p in $ZEP_PROGRAMS; do
    want "/usr/bin/$p"
    want "/usr/share/man/man1/$p.1.gz"
  done
  # Every program in bin/, also one the list above does not know yet, has its manual page.
  for p in $(grep '^/usr/bin/.' <<<"$listing"); do want "/usr/share/man/man1/$(basename "$p").1.gz"; done
  for f in $ZEP_DATA_FILES Install.INI Install.FMG HANDBUCH EMS.TXT; do want "/usr/share/zep/$f"; done
  for f in applications/zep.desktop icons/hicolor/16x16/apps/zep.png icons/hicolor/scalable/apps/zep.svg \
           doc/zep/copyright doc/zep/changelog.gz doc/zep/HANDBUCH lintian/overrides/zep; do
    want "/usr/share/$f"
  done
  grep -q '^/usr/share/metainfo/[a-z0-9_]*\.[a-z0-9_.]*\.metainfo\.xml$' <<<"$listing" ||
    missing+=("/usr/share/metainfo/<id>.metainfo.xml")
  [ ${#missing[@]} -eq 0 ] || fail "the package lacks ${missing[*]}"

  # The manual pages and the changelog are gzip -9n: no name and no time in the header.
  for f in "$root"/usr/share/man/man1/*.1.gz "$root/usr/share/doc/zep/changelog.gz"; do
    [ -L "$f" ] && continue
    [ "$(od -An -tx1 -j3 -N5 "$f" | tr -d ' ')" = 0000000000 ] || fail "$f has a name or a time in its header"
  done

  # What the programs open at run time and the data the library reads, beside what dpkg-shlibdeps
  # found in the programs (SDL2 is linked by zep).
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  for p in libcairo2 libfreetype6 libqrencode4 libcups2 libktoblzcheck1v5 fonts-dejavu-core libsdl2-2.0-0 libc6; do
    grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
  done
}

step_Lintian() {
  skip_without lintian
  local report status=0
  report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
  echo "$report"
  [ $status -eq 0 ] || fail "lintian"
}

step_AppStream() {
  skip_without appstreamcli
  local metainfo
  metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
  appstreamcli validate --no-net --strict --pedantic "$metainfo" || fail "appstreamcli validate"
  grep -q '<launchable type="desktop-id">zep.desktop</launchable>' "$metainfo" || fail "not launchable as zep.desktop"
  grep -q "<release version=\"$ZEP_VERSION\"" "$metainfo" || fail "the release $ZEP_VERSION is missing"
}

step_ManualPages() {
  skip_without man
  local p page warnings shown
  for p in $ZEP_PROGRAMS; do
    page=$root/usr/share/man/man1/$p.1.gz
    warnings=$(zcat "$page" | groff -man -K utf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$p.1: $warnings"
    # man finds the page by the program's name and shows it.
    shown=$(MANWIDTH=80 man -M "$root/usr/share/man" -P cat "$p" 2>&1) || fail "man $p: $shown"
    grep -q "^NAME" <<<"$shown" && grep -qF "$p" <<<"$shown" || fail "man $p shows no page: $shown"
  done
}

step_UnpackedProgramsRun() {
  local bin=$root/usr/bin tmp out
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' RETURN

  out=$("$bin/zep" --help)
  grep -q SEPA <<<"$out" || fail "zep --help does not mention SEPA"
  grep -q Euro <<<"$out" || fail "zep --help does not mention the euro"
  [ "$("$bin/zep" --version)" = "ZEP Version $ZEP_VERSION (ZEP für Linux)" ] || fail "zep --version"
  for p in zep-headless $ZEP_PROGRAMS; do
    case $p in zep | zep-install) continue ;; esac  # window programs
    "$bin/$p" --help >/dev/null || fail "$p --help"
  done

  # zep-blz makes from the list the ktoblzcheck package carries the bank files the package has.
  mkdir "$tmp/blz"
  "$bin/zep-blz" -C "$tmp/blz" /usr/share/ktoblzcheck/blz_*.txt >/dev/null || fail "zep-blz"
  cmp -s "$tmp/blz/BTree.BLZ" "$root/usr/share/zep/BTree.BLZ" || fail "zep-blz made another BTree.BLZ"

  # zep-dtaus reads a file and judges it.
  printf 'kein DTAUS' >"$tmp/dtaus0.txt"
  out=$("$bin/zep-dtaus" check "$tmp/dtaus0.txt") && fail "zep-dtaus took a broken file"
  grep -q fehlerhaft <<<"$out" || fail "zep-dtaus check: $out"

  # The installer from the package fills ~/ZEP with every program and data file, and the
  # zep-headless copied there starts in it.
  mkdir "$tmp/home"
  printf 'key Enter\nkey Enter\nkey Enter\n' >"$tmp/install.txt"
  HOME=$tmp/home "$bin/zep-install-headless" "$tmp/install.txt" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log"; fail "zep-install-headless"; }
  local zep_dir=$tmp/home/ZEP missing=()
  # The script's file lines: source and target, after the first directory line, up to "~".
  for f in $(tr -d '\r' <"$root/usr/share/zep/Install.INI" |
             awk 'list && /^~/ {exit} /^[\\]/ {list = 1; next} list && !/^#/ && NF == 2 {print $2}'); do
    [ -f "$zep_dir/$f" ] || missing+=("$f")
  done
  [ -d "$zep_dir/A" ] || missing+=(A/)
  for p in $ZEP_PROGRAMS; do
    case $p in zep-install*) ;; *) [ -x "$zep_dir/$p" ] || missing+=("$p") ;; esac
  done
  [ ${#missing[@]} -eq 0 ] || fail "the installed program directory lacks ${missing[*]}"
  printf 'text %s\n' "$tmp/screen.txt" >"$tmp/start.txt"
  (cd "$zep_dir" && ./zep-headless --today 1995-03-09 "$tmp/start.txt" >/dev/null) || fail "zep-headless in $zep_dir"
  grep -q "Datei  Bearbeiten  Stammdaten  Optionen  Ende" "$tmp/screen.txt" || fail "zep-headless shows no main screen"
}

"step_$1"
