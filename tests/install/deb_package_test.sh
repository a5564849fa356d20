#!/bin/bash
# Checks the built Debian package without installing it: lintian finds no
# error and no warning (debian/brindlecraft.lintian-overrides says why each
# overridden one stays); every library the program names is in the package's
# relations, those it links in Depends, and so are the fonts it reads; then the package is unpacked with
# `dpkg-deb -x` into a temporary root and the unpacked program runs there:
# --version, --check on the unpacked demo, a headless game that finds the demo
# by itself and keeps its saved game in a --data-dir, and the options of its
# --help, manual page and completion.
#   deb_package_test.sh PACKAGE
set -u
package=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
fatal() {
    echo "FAIL: $*"
    exit 1
}

echo "== $(basename "$package")"
dpkg-deb -I "$package" | sed -n '/^ Package:/,/^ Description:/p'

# lintian, every tag shown; errors and warnings that debian/ does not override fail.
echo "== lintian"
lintian --display-info --fail-on error,warning "$package" || fail "lintian reports errors or warnings"

echo "== unpacking into a temporary root"
root=$work/root
dpkg-deb -x "$package" "$root" || fatal "dpkg-deb -x"
program=$root/usr/games/brindlecraft
game=$root/usr/share/brindlecraft/game
for file in usr/games/brindlecraft usr/share/brindlecraft/game/Info/screens.txt \
    usr/share/applications/org.brindlecraft.Brindlecraft.desktop \
    usr/share/metainfo/org.brindlecraft.Brindlecraft.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/org.brindlecraft.Brindlecraft.png \
    usr/share/icons/hicolor/256x256/apps/org.brindlecraft.Brindlecraft.png \
    usr/share/man/man6/brindlecraft.6.gz usr/share/bash-completion/completions/brindlecraft \
    usr/share/doc/brindlecraft/copyright usr/share/doc/brindlecraft/docs/authoring/index.md.gz \
    usr/share/doc/brindlecraft/docs/harness.md.gz; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
[ -x "$program" ] || fatal "the package has no program /usr/games/brindlecraft"
find "$game" -iname userdata.txt -o -iname GameRunning.txt | grep -q . && fail "the package ships a player's file"

# Every library the program names: those it links (NEEDED) come from
# dpkg-shlibdeps and must be in Depends; those it opens itself on first use
# (a soname among its strings) in Depends or Recommends. A library is named
# by its package, or by a name its package provides (as after a rename).
echo "== the libraries the program names"
relation_names() {
    local field
    for field; do
        dpkg-deb -f "$package" "$field"
    done | tr ',|' '\n\n' | sed -e 's/[[:space:]]//g' -e 's/(.*//' -e 's/:.*//' | sed '/^$/d' | sort -u
}
depends=$(relation_names Pre-Depends Depends)
recommends=$(relation_names Recommends)
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }' | sort -u)
# A soname may follow other bytes that strings runs into it.
named=$(strings -a "$program" | grep -oE 'lib[A-Za-z0-9_+-]+(\.[A-Za-z0-9_+-]+)*\.so\.[0-9]+(\.[0-9]+)*' | sort -u)
opened=$(comm -13 <(echo "$needed") <(echo "$named"))
# Each soname written out in the platform layer's sources is among them.
sources_named=$(grep -rohE --include='*.cpp' '"lib[^"]*\.so\.[0-9]+"' "$here/../../src/platform" | tr -d '"')
[ -n "$sources_named" ] || fail "src/platform names no library that the program opens itself: the check cannot see them"
for soname in $sources_named; do
    grep -qxF "$soname" <<<"$opened" || fail "the program's strings do not show $soname, which src/platform opens"
done
multiarch=$(dpkg-architecture -q DEB_HOST_MULTIARCH)
[ -n "$needed" ] || fail "objdump finds no library that the program links"
[ -n "$opened" ] || fail "the program names no library that it opens itself: the check cannot see them"
for soname in $needed $opened; do
    owner=$(dpkg-query -S "*/$multiarch/$soname" 2>/dev/null | head -n 1 | sed 's/[:,].*//')
    [ -n "$owner" ] || { fail "no installed package holds $soname"; continue; }
    names=$(printf '%s\n' "$owner" $(dpkg-query -W -f='${Provides}' "$owner" | tr ',' '\n' | sed -e 's/(.*//' -e 's/:.*//'))
    if grep -qxF -f <(echo "$names") <<<"$depends"; then
        relation=Depends
    elif grep -qxF -f <(echo "$names") <<<"$recommends"; then
        relation=Recommends
    else
        fail "$soname ($owner) is in neither Depends nor Recommends (debian/control)"
        continue
    fi
    if grep -qxF "$soname" <<<"$needed"; then
        [ "$relation" = Depends ] || fail "$soname ($owner) is linked, so it belongs in Depends, not $relation"
        echo "linked  $soname: $owner in $relation"
    else
        echo "opened  $soname: $owner in $relation"
    fi
done

# The launch windows' text needs Liberation Sans, which a font package brings.
fonts=$(dpkg-query -S '*/LiberationSans-Regular.ttf' 2>/dev/null | sed 's/[:,].*//' | sort -u)
[ -n "$fonts" ] || fail "no installed package holds LiberationSans-Regular.ttf"
for font_package in $fonts; do
    grep -qxF "$font_package" <<<"$depends" || fail "$font_package (Liberation Sans) is not in Depends"
done

echo "== the unpacked program"
before=$(cd "$root" && find . -exec ls -ld --time-style=+%s {} + | sort)
version=$(dpkg-deb -f "$package" Version)
upstream=${version#*:}
upstream=${upstream%-*}
shown=$("$program" --version) || fail "--version failed"
[ "$shown" = "Brindlecraft $upstream" ] || fail "--version prints '$shown', the package is version $version"
zcat "$root/usr/share/man/man6/brindlecraft.6.gz" >"$work/brindlecraft.6"
grep -q "^\.TH .*\"Brindlecraft $upstream\"" "$work/brindlecraft.6" || fail "the manual page is not of version $upstream"
grep -q "<release version=\"$upstream\"" "$root/usr/share/metainfo/org.brindlecraft.Brindlecraft.metainfo.xml" ||
    fail "the metainfo has no release $upstream"

"$program" --check --game-dir "$game" >"$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "--check on the unpacked demo"; }

# Into the hall, the tool room and the box of bandages (tools/demo/MAP.md), then
# an orderly end: the saved game holds the bandage.
data=$work/data
mkdir "$data"
printf 'wait 1500\nclick 400 246\nwait 1000\nclick 164 330\nwait 500\nclick 380 232\nwait 500\nquit\n' >"$work/play.txt"
(cd "$work" && env -i PATH="$PATH" HOME="$work/home" SDL_AUDIODRIVER=dummy \
    "$program" --headless --seed 1 --data-dir "$data" --script "$work/play.txt") >"$work/out.txt" 2>"$work/err.txt" ||
    { cat "$work/err.txt"; fail "the headless game did not run"; }
grep -qi bandage "$data/userdata.txt" 2>/dev/null || fail "the saved game in --data-dir does not hold the bandage"
[ "$(tr -d '\r' <"$data/GameRunning.txt" 2>/dev/null)" = Off ] || fail "the run flag in --data-dir does not read Off"
[ -e "$work/home" ] && fail "the game wrote into the home folder: $(find "$work/home" | head -n 3)"
after=$(cd "$root" && find . -exec ls -ld --time-style=+%s {} + | sort)
[ "$before" = "$after" ] || fail "the unpacked package changed: $(diff <(echo "$before") <(echo "$after") | head -n 5)"

"$here/options_test.sh" "$program" "$work/brindlecraft.6" "$root/usr/share/bash-completion/completions/brindlecraft" ||
    fail "the options of the unpacked program"

[ "$failures" = 0 ] || exit 1
echo "PASS: $(basename "$package")"
