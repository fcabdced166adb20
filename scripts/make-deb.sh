#!/usr/bin/env bash
# Builds the Debian package from this tree: lumivex_VERSION_ARCH.deb in the tree's top folder.
#
# Installs what is missing (as ./run does, with root or sudo), builds in build-deb/ with
# Debian's own build flags (hardening included, as debhelper would pass them), packs the
# install tree with CPack (dependencies found by dpkg-shlibdeps) and checks the package with
# lintian. LUMIVEX_DEB_BUILD_DIR chooses another build folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMIVEX_DEB_BUILD_DIR:-$here/build-deb}"
cd "$here"

export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cflags="$(dpkg-buildflags --get CFLAGS) $cppflags -DNDEBUG"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $cppflags -DNDEBUG"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

LUMIVEX_BUILD_TYPE=None "$here/scripts/setup.sh" "$build" \
    -DLUMIVEX_BUILD_TESTS=OFF -DLUMIVEX_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags"

rm -f "$build"/package/lumivex_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$build"/package/lumivex_*.deb)"
cp "$deb" "$here/"
deb="$here/$(basename "$deb")"
echo "Built $deb ($(du -h "$deb" | cut -f1))"

if command -v lintian >/dev/null 2>&1; then
    # Errors fail the build; warnings and notes are printed.
    lintian --fail-on error --info "$deb"
fi
