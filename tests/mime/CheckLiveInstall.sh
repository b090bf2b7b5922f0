#!/usr/bin/env bash
# Installs the build into scratch prefixes and checks that a live install (no DESTDIR) rebuilds
# the prefix's MIME database, so that saved games are named by their type at once, and its desktop
# database where update-desktop-database is at hand, while a staged install (DESTDIR, as packages
# are made) leaves both to the target system.
#   CheckLiveInstall.sh BUILD-DIR
# Exit status 77 (skipped) when update-mime-database is missing.
set -euo pipefail
build=$1

command -v update-mime-database >/dev/null || { echo "update-mime-database is missing (shared-mime-info)"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; failed=1; fi
}

cmake --install "$build" --prefix "$scratch/live" >"$scratch/live.log"
check "live install: the MIME database knows saved games" \
  "grep -q 'application/x-morvel-game' '$scratch/live/share/mime/types'"
if command -v update-desktop-database >/dev/null; then
  check "live install: the desktop database was rebuilt" "[[ -f '$scratch/live/share/applications/mimeinfo.cache' ]]"
fi

DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >"$scratch/stage.log"
check "staged install: the package's own file type is there" "[[ -f '$scratch/stage/usr/share/mime/packages/morvel.xml' ]]"
check "staged install: no MIME database is built" "[[ ! -e '$scratch/stage/usr/share/mime/types' ]]"
check "staged install: no desktop database is built" "[[ ! -e '$scratch/stage/usr/share/applications/mimeinfo.cache' ]]"
exit $failed
