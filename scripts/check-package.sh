#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it as a packager would: lintian with no
# error or warning, the AppStream metainfo, the desktop entry and the manual pages each through
# its own checker, with nothing reported; then unpacks it into a scratch root and checks that
# every file the README promises is there and nothing else, that the entry, the icon and the
# metainfo agree, and that the installed tools run.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(scripts/package.sh)
version=$(dpkg-deb -f "$deb" Version)
echo "== checking $deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg-deb -x "$deb" "$root"
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}
ok() { echo "ok   $*"; }
# Runs a checker that must print nothing and succeed.
quiet() {
  local what=$1 output
  shift
  if output=$("$@" 2>&1) && [[ -z $output ]]; then
    ok "$what"
  else
    fail "$what:"
    echo "$output"
  fi
}

# lintian warns when run as root, which CI is; that line is no finding.
lintian_status=0
lintian --display-info --pedantic --fail-on error,warning "$deb" >"$scratch/lintian" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$scratch/lintian" | sed 's/^/lintian: /' || true
if ((lintian_status == 0)); then
  ok "lintian: no error or warning ($(grep -c '^[IP]:' "$scratch/lintian" || true) info or pedantic notes)"
else
  fail "lintian reports errors or warnings"
fi

id=game.morvel.Morvel
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
desktop=$root/usr/share/applications/$id.desktop
if appstreamcli validate --no-net --strict "$metainfo" >"$scratch/appstream" 2>&1; then
  ok "appstreamcli validate --strict: no error, warning or info"
else
  fail "appstreamcli validate:" && cat "$scratch/appstream"
fi
quiet "desktop-file-validate" desktop-file-validate "$desktop"

# mandoc looks the pages' cross-references up in the scratch root's own index.
man=$root/usr/share/man
makewhatis "$man"
for page in "$man"/man*/*.gz; do
  quiet "mandoc -T lint ${page#"$root"}" mandoc -T lint -W style -M "$man" "$page"
done
rm -f "$man/mandoc.db"

# The README's list of the package's files, between its two marker lines, is the whole package.
sed -n '/^<!-- package files: begin -->$/,/^<!-- package files: end -->$/p' README.md |
  grep -o '^/usr/[^ ]*' | sort >"$scratch/promised"
(cd "$root" && find . -type f | sed 's|^\.||' | sort) >"$scratch/packaged"
listed=1
[[ -s "$scratch/promised" ]] || { fail "the README lists no package files"; listed=0; }
while read -r file; do
  [[ -f "$root$file" ]] || { fail "the README promises $file, which the package lacks"; listed=0; }
done <"$scratch/promised"
while read -r file; do
  fail "the package holds $file, which the README does not list"
  listed=0
done < <(comm -13 "$scratch/promised" "$scratch/packaged")
((listed)) && ok "the package holds exactly the $(wc -l <"$scratch/promised") files the README lists"

# The entry starts the package's game by its full path, so that it starts whatever the PATH of
# the desktop (root's lacks /usr/games), and names its icon; the metainfo launches that entry
# and its newest release is the package's version; the help file is where the game looks from
# /usr/games.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[[ $exec_line == /usr/games/morvel && -x $root$exec_line ]] && ok "the entry starts $exec_line by its full path" ||
  fail "Exec=$exec_line is not the package's /usr/games/morvel"
# Started as the entry says with a PATH that holds none of the package's folders, the game is still
# running when the time is up: past the splash, its window open.
started=0
timeout 8 env -i HOME="$scratch" PATH=/nonexistent QT_QPA_PLATFORM=offscreen "$root$exec_line" \
  >"$scratch/started" 2>&1 || started=$?
((started == 124)) && ok "the entry's command runs with PATH=/nonexistent" ||
  { fail "the entry's command ended with status $started:"; cat "$scratch/started"; }
[[ $icon_name == "$id" && -f $root/usr/share/icons/hicolor/scalable/apps/$id.svg ]] &&
  ok "the entry's icon is $id" || fail "Icon=$icon_name"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" &&
  ok "the metainfo launches $id.desktop" || fail "the metainfo launches no $id.desktop"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[[ $newest == "$version" ]] && ok "the newest release in the metainfo is $version" ||
  fail "the metainfo's newest release is $newest, the package's version $version"
[[ -f $root/usr/games/../share/morvel/MORVEL.HLP ]] && ok "the help file is at ../share/morvel from /usr/games" ||
  fail "no help file at /usr/games/../share/morvel"

sized=1
for png in "$root"/usr/share/icons/hicolor/*/apps/$id.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  if [[ $(file -b "$png") != "PNG image data, ${size/x/ x }, "* ]]; then
    fail "${png#"$root"} is not $size: $(file -b "$png")"
    sized=0
  fi
done
((sized)) && ok "every hicolor PNG has its folder's size"

for program in usr/bin/morvel-record usr/bin/morvel-match usr/games/pbrain-morvel; do
  name=$(basename "$program")
  [[ $("$root/$program" --version) == "$name (Morvel) $version" ]] && ok "$program --version says $version" ||
    fail "$program --version"
done

if ((failed)); then
  echo "the package check failed"
  exit 1
fi
echo "the package check passed"
