#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing, so it is quick and
# safe to run again. "--test" adds what the tests need (a headless X server and its tools, clang
# for the fuzzer, the XML and file-type tools for the saved-game file type, mandoc for the manual
# pages' checks); "--package" adds what
# building and checking the Debian package needs (the packaging tools, lintian, the AppStream,
# desktop-entry and man-page checkers, and the SVG renderer for the icons). Both may be given.
# "--format" alone installs only clang-format, for the formatting check that CI runs before
# anything is built.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core fonts-liberation2)
if [[ "$*" == "--format" ]]; then
  packages=()
fi
for mode in "$@"; do
  case $mode in
    --format)
      packages+=(clang-format) ;;
    --test)
      packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool x11-utils imagemagick
                 python3 libxml2-utils shared-mime-info libglib2.0-bin clang-format mandoc) ;;
    --package)
      packages+=(dpkg-dev fakeroot file lintian appstream desktop-file-utils mandoc librsvg2-bin shared-mime-info) ;;
    *)
      echo "usage: install-deps.sh [--test] [--package] | --format" >&2
      exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if (( ${#missing[@]} )); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
