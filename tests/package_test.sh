#!/bin/sh
# Makes the Debian package of the build as make package does, checks it as
# Debian's tools do (its control file, its files, lintian), installs it with
# dpkg into an empty root and starts the installed program there, offscreen.
# package_test.sh BUILD SOURCE
set -eu
build=$1
source=$2
. "$(dirname "$0")/program_starts.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$*"
    exit 1
}

version=$(dpkg-parsechangelog -l "$source/desktop/changelog" -S Version)
deb=$work/tallowby_${version}_$(dpkg --print-architecture).deb
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
test -f "$deb" || fail "no $deb (is the changelog's version the project's?): $(ls "$work")"

# The control file: the dependencies dpkg-shlibdeps found, and those loaded at run time.
test "$(dpkg-deb --field "$deb" Package)" = tallowby || fail "not named tallowby"
depends=$(dpkg-deb --field "$deb" Depends)
for needed in libqt6widgets6 libqt6sql6 libqt6charts6 libqt6webenginewidgets6 libsqlite3-0 \
    fonts-wqy-microhei libqt6sql6-sqlite qt6-qpa-plugins; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" || fail "Depends lacks $needed: $depends"
done

# Everything belongs to root and lies under /usr.
dpkg-deb --contents "$deb" >"$work/contents"
owners=$(awk '{ print $2 }' "$work/contents" | sort -u)
test "$owners" = root/root || fail "files owned by $owners"
outside=$(awk '{ print $6 }' "$work/contents" | grep -v '^\./usr/' | grep -vx '\./' || true)
test -z "$outside" || fail "outside /usr: $outside"

lintian --fail-on error "$deb" >"$work/lintian" || { cat "$work/lintian"; exit 1; }
cat "$work/lintian"

# Unpacked, not configured: the empty root has no shell for the ldconfig that
# CPack writes into the scripts of every package with libraries in /usr/lib.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log="$work/dpkg.log" --force-depends --force-not-root --unpack "$deb" >/dev/null
dpkg --root="$root" -s tallowby | grep -qx 'Status: install ok unpacked' || fail "dpkg did not unpack it"
plugins=""
for plugin in browser record_window content_reader worksheets_plugin weekly_report_plugin mistake_book_plugin profiles_plugin today_plugin \
    school_plugin; do
    plugins="$plugins lib/tallowby/libtallowby_$plugin.so"
done
for file in bin/tallowby $plugins \
    share/tallowby/data.db share/tallowby/pictures/welcome.png share/tallowby/pictures/welcome@2x.png share/tallowby/123.htm share/tallowby/123_files share/tallowby/game_files \
    share/applications/org.tallowby.Tallowby.desktop share/icons/hicolor/scalable/apps/org.tallowby.Tallowby.svg \
    share/metainfo/org.tallowby.Tallowby.metainfo.xml share/doc/tallowby/copyright share/doc/tallowby/changelog.gz \
    share/man/man1/tallowby.1.gz; do
    test -e "$root/usr/$file" || fail "not installed: /usr/$file"
done
for program in bin/tallowby $plugins; do
    if readelf --section-headers --wide "$root/usr/$program" | grep -q '\.debug_'; then
        fail "/usr/$program keeps its debug information"
    fi
done

"$root/usr/bin/tallowby" --version | grep -qx "tallowby $version" || fail "tallowby --version is not $version"
program_starts "$root/usr/bin/tallowby" "$work"
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installed with dpkg and ran"
