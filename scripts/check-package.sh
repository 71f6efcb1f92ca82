#!/bin/sh
# Builds the Debian package, lists its files and dependencies and checks its contents, with lintian too.
# Usage: check-package.sh [--install] [build-dir]
#   --install  also installs the package with apt-get (as root), starts the program from its installed
#              path under Xvfb, opens help with F1, and removes the package again.
# Environment: JOBS (parallel build jobs), CMAKE_FLAGS (extra cmake arguments).
set -eu

install_test=no
if [ "${1:-}" = "--install" ]; then
    install_test=yes
    shift
fi
build="${1:-build-package}"
cd "$(dirname "$0")/.."

# As a user's or a distribution's build: warnings stay warnings, so a newer compiler cannot stop it.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMO_TESTS=OFF -DVELMO_SANITIZE=OFF -DVELMO_WERROR=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr ${CMAKE_FLAGS:-}
cmake --build "$build" -j "${JOBS:-$(nproc)}"
rm -f "$build"/velmo-eingabe_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$build"/velmo-eingabe_*.deb)"

failures=0
fail() {
    echo "check-package: $*" >&2
    failures=$((failures + 1))
}

echo
echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Installed-Size Depends Recommends
echo
echo "== files"
dpkg-deb --contents "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }'

depends="$(dpkg-deb --field "$deb" Depends)"
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libchm1 libcups2 libnuspell5 libstdc++6 libc6 \
         qt6-translations-l10n fonts-liberation; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$p\( \|$\)" || fail "Depends lacks $p"
done
# Alternatives ("a | b") count as one each; the German dictionary may come from either package.
dpkg-deb --field "$deb" Recommends | tr ',|' '\n\n' | grep -q "^ *hunspell-de-de *$" || fail "Recommends lacks hunspell-de-de"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"
id=de.velmo.lautrino.eingabemodul
for f in usr/lib/velmo-eingabe/velmo-eingabe usr/share/velmo-eingabe/VELMO_Hilfe.chm \
         usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml usr/share/mime/packages/$id.xml \
         usr/share/doc/velmo-eingabe/copyright usr/share/doc/velmo-eingabe/changelog.Debian.gz \
         usr/share/man/man1/velmo-eingabe.1.gz; do
    [ -f "$root/$f" ] || fail "missing /$f"
done
for size in 16 32 48 64 128 256; do
    f="usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file "$root/$f" | grep -q "PNG image data, $size x $size" || fail "/$f is not a ${size}x${size} PNG"
done
[ "$(readlink "$root/usr/bin/velmo-eingabe")" = "../lib/velmo-eingabe/velmo-eingabe" ] ||
    fail "/usr/bin/velmo-eingabe is not a link to the program"
[ "$(readlink -f "$root/usr/lib/velmo-eingabe/VELMO_Hilfe.chm")" = "$(readlink -f "$root/usr/share/velmo-eingabe/VELMO_Hilfe.chm")" ] ||
    fail "the help file beside the program does not lead to /usr/share/velmo-eingabe"
exe_info="$(file "$root/usr/lib/velmo-eingabe/velmo-eingabe")"
echo "$exe_info" | grep -q "ELF.*stripped" && ! echo "$exe_info" | grep -q "not stripped" || fail "program not a stripped ELF: $exe_info"
if readelf -d "$root/usr/lib/velmo-eingabe/velmo-eingabe" | grep -q "NEEDED.*\(asan\|ubsan\)"; then
    fail "program is linked against a sanitizer runtime"
fi

echo
echo "== validators"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/$id.desktop" && echo "desktop entry: valid" ||
        fail "desktop-file-validate"
else
    echo "desktop-file-validate not installed, skipped"
fi
# The program takes no argument, so the entry must not offer to open files with it.
grep -q '^Exec=.*%' "$root/usr/share/applications/$id.desktop" && fail "the desktop entry passes arguments"
grep -q '^StartupWMClass=velmo-eingabe$' "$root/usr/share/applications/$id.desktop" ||
    fail "the desktop entry lacks StartupWMClass=velmo-eingabe"
cmake -DMIME_XML="$root/usr/share/mime/packages/$id.xml" -DWORK_DIR="$root.mime" -DICON="$id" \
    -P cmake/CheckMimeType.cmake || fail "the MIME type for *.kwl"
rm -rf "$root.mime"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
else
    echo "appstreamcli not installed, skipped"
fi

echo
echo "== lintian"
if command -v lintian >/dev/null; then
    # Errors fail the check; warnings and notes are printed for whoever reads on.
    lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
else
    fail "lintian is not installed (Debian package lintian)"
fi

if [ "$install_test" = yes ]; then
    echo
    echo "== installed"
    [ "$(id -u)" -eq 0 ] || { echo "check-package: --install needs root" >&2; exit 2; }
    if dpkg-query -W velmo-eingabe >/dev/null 2>&1; then
        echo "check-package: velmo-eingabe is installed already; not touching it" >&2
        exit 2
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb"
    # shared-mime-info's trigger has rebuilt the system's MIME database with the package's type.
    grep -q ':application/x-velmo-wortliste:\*\.kwl$' /usr/share/mime/globs2 && echo "*.kwl known to the desktop" ||
        fail "the installed MIME database does not know *.kwl"
    display=":$((90 + $$ % 9))"
    shot="$(pwd)/$build/installed-help.png"
    Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
    xvfb=$!
    app=""
    cleanup_install() {
        [ -n "$app" ] && kill "$app" 2>/dev/null || true
        kill "$xvfb" 2>/dev/null || true
        DEBIAN_FRONTEND=noninteractive apt-get remove -y velmo-eingabe >/dev/null
        echo "package removed"
        rm -rf "$root"
    }
    trap cleanup_install EXIT
    sleep 1
    (cd / && DISPLAY="$display" exec /usr/bin/velmo-eingabe) &
    app=$!
    if DISPLAY="$display" timeout 20 xdotool search --sync --onlyvisible --name '^VELMO-Lautrino \(Eingabemodul\)$' >/dev/null; then
        echo "main window open"
        # No window manager: a click into the word-list box gives the window the keyboard.
        DISPLAY="$display" xdotool mousemove 400 400 click 1
        DISPLAY="$display" xdotool key F1
        if DISPLAY="$display" timeout 20 xdotool search --sync --onlyvisible --name 'Hilfe.*Willkommen$' >/dev/null; then
            echo "help opens at its first topic"
            DISPLAY="$display" import -window root "$shot" 2>/dev/null && echo "screenshot: $shot" || true
        else
            fail "F1 did not open the help file"
        fi
    else
        fail "the installed program did not show its main window"
    fi
fi

echo
if [ "$failures" -gt 0 ]; then
    echo "check-package: $failures problem(s)" >&2
    exit 1
fi
echo "check-package: $deb is complete"
