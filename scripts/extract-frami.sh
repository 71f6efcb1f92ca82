#!/bin/sh
# Unpacks Debian's second German dictionary, hunspell-de-de-frami, into a folder of the build, so the spelling
# tests run with both dictionaries without installing the second one.
# Usage: extract-frami.sh FOLDER   (the .aff file ends up as FOLDER/usr/share/hunspell/de_DE_frami.aff)
set -eu
[ $# -eq 1 ] || { echo "usage: extract-frami.sh FOLDER" >&2; exit 2; }
folder="$1"
mkdir -p "$folder"
download=$(mktemp -d "$folder.download.XXXXXX")
trap 'rm -rf "$download"' EXIT
# apt-get download writes into the current folder; it needs no root, only the package lists of apt-get update.
if ! (cd "$download" && apt-get download -q hunspell-de-de-frami); then
    # The lists may be missing or older than the mirror, which keeps only the current version: fetch them once.
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    (cd "$download" && apt-get download -q hunspell-de-de-frami)
fi
dpkg-deb -x "$download"/hunspell-de-de-frami_*.deb "$folder"
test -f "$folder/usr/share/hunspell/de_DE_frami.aff"
