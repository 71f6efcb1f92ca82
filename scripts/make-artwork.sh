#!/bin/sh
# Draws the program's pictures (splash, window background, icons) with ImageMagick.
# The results are committed under src/app/resources; rerun this only to change them.
set -eu
out="$(dirname "$0")/../src/app/resources"
mkdir -p "$out"
font=Liberation-Sans-Bold
serif=DejaVu-Serif-Bold

# Splash, 480 x 260: warm gradient, the name, a row of letter tiles. The lower left stays calm for the
# version line.
convert -size 480x260 gradient:'#fff7c2'-'#f7b942' \
    \( -size 480x260 xc:none -fill '#ffffff40' -draw 'circle 400,40 520,40' -draw 'circle 60,230 130,230' \) -composite \
    -font "$font" -fill '#7a4a00' -pointsize 54 -annotate +34+92 'VELMO' \
    -font "$font" -fill '#b35c00' -pointsize 36 -annotate +36+138 'Lautrino' \
    -font "$font" -fill '#6b6b6b' -pointsize 17 -annotate +38+172 'Wortlisten für die Rechtschreibung' \
    -stroke '#9a6a10' -strokewidth 2 -fill '#fffdf0' \
    -draw 'roundrectangle 300,196 340,236 6,6' -draw 'roundrectangle 348,196 388,236 6,6' \
    -draw 'roundrectangle 396,196 436,236 6,6' -stroke none \
    -font "$serif" -fill '#b35c00' -pointsize 28 -annotate +309+227 'Ä' -annotate +359+227 'b' -annotate +404+227 'ß' \
    -quality 92 "$out/splash.jpg"

# Window background, 800 x 600: a pale paper tone with faint letters at the edges, light enough for the
# labels on top of it.
convert -size 800x600 gradient:'#fffff0'-'#ffffc0' \
    -font "$serif" -fill '#f3eba8' -pointsize 120 \
    -annotate +10+590 'a' -annotate +300+595 'ß' -annotate +470+600 'o' \
    -font "$font" -fill '#f1e79a' -pointsize 40 -annotate +700+590 'Aa' \
    -quality 90 "$out/background.jpg"

# Icon: an orange tile with a pencil-like V, drawn large and scaled down for each size.
convert -size 256x256 xc:none -fill '#f7b942' -stroke '#9a6a10' -strokewidth 10 \
    -draw 'roundrectangle 8,8 248,248 40,40' -stroke none \
    -font "$font" -fill '#7a4a00' -pointsize 200 -gravity center -annotate +0+8 'V' \
    "$out/icon-256.png"
for s in 16 32 48 64 128; do
    convert "$out/icon-256.png" -resize ${s}x${s} "$out/icon-$s.png"
done
