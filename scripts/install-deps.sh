#!/bin/sh
# Installs the Debian packages the project needs; runs apt-get update only when something is missing.
# Usage: install-deps.sh [group...]   groups: run, test (default; "base" is the same), bench, fuzz, package
set -eu

# What building and running the program needs: compiler, Qt, the libraries, the help compiler, the fonts, the
# German dialog texts and dictionary.
run="cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libx11-dev
     fonts-liberation libchm-dev libcups2-dev fp-utils libnuspell-dev hunspell-de-de"
# The tests add the headless platform, their own X server and tools, and the Qt packages of a usual desktop
# (SVG images, Wayland, qt6ct, the accessibility bus), so they always run in the state the program meets there;
# clang-format, for the check that the sources are formatted; locales, to build a German locale in a test; a
# session bus and Python's AT-SPI bindings, to read what a real window shows; fontconfig, to ask which characters
# the help font draws; the screen reader Orca, to hear what it says of the box.
test="$run qt6-qpa-plugins poppler-utils xvfb xauth xdotool locales x11-utils openbox imagemagick python3
      libqt6svg6 qt6-wayland qt6ct at-spi2-core clang-format fontconfig dbus-daemon dbus-bin python3-gi gir1.2-atspi-2.0
      python3-pyatspi orca"
# The typed letter on a real X server adds XTest and X Damage (the X server itself is the tests' Xvfb).
bench="libbenchmark-dev libxtst-dev libxdamage-dev"
fuzz="clang libclang-rt-14-dev"
package="dpkg-dev desktop-file-utils appstream file lintian shared-mime-info"

groups="${*:-test}"
wanted=""
for g in $groups; do
    case "$g" in
        run) wanted="$wanted $run" ;;
        base | test) wanted="$wanted $test" ;;
        bench) wanted="$wanted $test $bench" ;;
        fuzz) wanted="$wanted $test $fuzz" ;;
        package) wanted="$wanted $test $package" ;;
        *) echo "install-deps: unknown group '$g'" >&2; exit 2 ;;
    esac
done

missing=""
for p in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "install-deps: installing$missing"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
