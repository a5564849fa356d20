#!/bin/sh
# Builds the Debian package as the distribution builds its own (debian/:
# debhelper's CMake support under `dpkg-buildpackage -b -us -uc`) and prints
# the path of the package last; the build's output goes to BUILD_DIR/build.log.
#   build-deb.sh BUILD_DIR [JOBS]
# The build runs on a copy of the sources in BUILD_DIR/source, so that the
# package, its log files and the debhelper's folders all land in BUILD_DIR (the
# parent of the copy, where dpkg-buildpackage puts them) and the work tree is
# left as it was. The copy holds what git has or would add (committed or not,
# but not what .gitignore leaves out); outside a git work tree, everything but
# the build folders.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
source=$build/source

rm -rf "$source"
rm -f "$build"/brindlecraft*_*.deb "$build"/brindlecraft*_*.ddeb "$build"/brindlecraft_*.changes \
    "$build"/brindlecraft_*.buildinfo
mkdir "$source"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # A file deleted but not yet committed is still listed: leave it out.
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        tar --null --files-from=- --ignore-failed-read --warning=no-failed-read -cf -) | tar -C "$source" -xf -
else
    (cd "$root" && tar --exclude='./build*' -cf - .) | tar -C "$source" -xf -
fi

echo "Building the Debian package in $source (log: $build/build.log)"
if ! (cd "$source" && dpkg-buildpackage -b -us -uc -J"$jobs") >"$build/build.log" 2>&1; then
    tail -n 60 "$build/build.log"
    echo "build-deb.sh: dpkg-buildpackage failed; the whole log is $build/build.log" >&2
    exit 1
fi

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
package=$build/brindlecraft_${version#*:}_$(dpkg-architecture -q DEB_HOST_ARCH).deb
[ -f "$package" ] || { echo "build-deb.sh: dpkg-buildpackage made no $package" >&2; exit 1; }
echo "$package"
