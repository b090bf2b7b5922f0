#!/usr/bin/env bash
# Builds the Debian package in build-package/ (installing what is missing): the programs without
# tests or benchmarks, compiled with Debian's own build flags (dpkg-buildflags: hardening,
# optimisation), laid out as Debian games are (the game and the brain in /usr/games), then
# packaged by CPack. Prints the path of build-package/morvel_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --package >&2
build=build-package
# CMake takes the compile flags from CXXFLAGS and the link flags from LDFLAGS when it first
# configures a tree; the preprocessor's (the fortified functions) go with the compiler's. Every
# hardening feature is on, immediate binding too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
rm -rf "$build"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DMORVEL_INSTALL_GAMESDIR=games -DMORVEL_WITH_TESTS=OFF -DMORVEL_WITH_BENCH=OFF \
    -DMORVEL_WERROR="${MORVEL_WERROR:-OFF}" >&2
cmake --build "$build" >&2
(cd "$build" && cpack -G DEB >&2)
ls "$build"/morvel_*.deb
