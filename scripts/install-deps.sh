#!/bin/sh
# Installs the Debian packages the project needs; runs apt-get update only when something is missing.
# Usage: install-deps.sh [group...]   groups: base (default), bench, fuzz, package
set -eu

base="cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
      libx11-dev fonts-liberation libchm-dev libcups2-dev fp-utils poppler-utils xvfb xauth xdotool x11-utils openbox
      imagemagick libnuspell-dev hunspell-de-de python3"
bench="libbenchmark-dev"
fuzz="clang libclang-rt-14-dev"
package="dpkg-dev desktop-file-utils appstream file"

groups="${*:-base}"
wanted=""
for g in $groups; do
    case "$g" in
        base) wanted="$wanted $base" ;;
        bench) wanted="$wanted $base $bench" ;;
        fuzz) wanted="$wanted $base $fuzz" ;;
        package) wanted="$wanted $base $package" ;;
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
