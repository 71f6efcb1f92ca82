#!/bin/sh
# Draws the pictures of the help pages with ImageMagick. The PNGs are kept in the repository,
# so building the help needs no ImageMagick; run this only after changing a drawing.
set -eu
cd "$(dirname "$0")"

sans=Liberation-Sans
bold=Liberation-Sans-Bold
mono=Liberation-Mono

# Page head: the program's colours, a pencil and the name.
convert -size 640x72 gradient:'#fbfe89-#f7b942' \
    -fill '#8a5a00' -stroke none \
    -draw "polygon 24,54 30,60 76,14 70,8" \
    -fill '#f0d9b5' -draw "polygon 24,54 30,60 18,66" \
    -fill '#404040' -draw "polygon 18,66 21,63 21,66" \
    -fill '#e06060' -draw "polygon 70,8 76,14 80,10 74,4" \
    -font "$bold" -pointsize 30 -fill '#5a3a00' -annotate +100+40 'VELMO-Lautrino' \
    -font "$sans" -pointsize 16 -fill '#5a3a00' -annotate +102+62 'Hilfe zum Eingabemodul für Lehrerinnen und Lehrer' \
    -strip kopf.png

# The word-list box with its measure line and the label the main window shows above it.
convert -size 380x300 xc:'#ffffc0' \
    -stroke black -strokewidth 1 \
    -draw "line 40,30 340,30" \
    -draw "line 40,30 52,22" -draw "line 40,30 52,38" \
    -draw "line 340,30 328,22" -draw "line 340,30 328,38" \
    -stroke none -fill '#ffffc0' -draw "rectangle 64,20 316,40" \
    -fill black -font "$sans" -pointsize 12 -annotate +68+35 'maximale Länge pro Datensatz = 20 Zeichen' \
    -fill white -stroke '#808080' -draw "rectangle 40,48 340,280" \
    -stroke none -fill black -font "$mono" -pointsize 22 \
    -annotate +50+80 'Hund' \
    -annotate +50+110 'Straße' \
    -annotate +50+140 'große Ferien' \
    -annotate +50+170 'Fahrrad' \
    -annotate +50+200 'Überraschung' \
    -fill '#c04000' -draw "rectangle 50,210 52,232" \
    -fill '#c04000' -font "$sans" -pointsize 12 \
    -annotate +222+86 '← ein Datensatz' \
    -annotate +222+146 '← mit Leerstelle' \
    -annotate +70+262 '[Enter] beginnt die nächste Zeile' \
    -strip eingabefeld.png

# From the typed list to the students' exercise.
convert -size 640x170 xc:white \
    -fill '#fbfe89' -stroke '#8a5a00' -strokewidth 2 \
    -draw "roundrectangle 10,40 190,130 12,12" \
    -draw "roundrectangle 450,40 630,130 12,12" \
    -fill '#f7b942' -draw "roundrectangle 240,50 400,120 6,6" \
    -fill '#8a5a00' -stroke '#8a5a00' \
    -draw "line 192,85 232,85" -draw "polygon 238,85 228,79 228,91" \
    -draw "line 402,85 442,85" -draw "polygon 448,85 438,79 438,91" \
    -stroke none -fill black \
    -font "$bold" -pointsize 15 -annotate +28+68 'Eingabemodul' \
    -font "$sans" -pointsize 13 -annotate +28+92 'Wörter eingeben,' -annotate +28+110 'prüfen, speichern' \
    -font "$bold" -pointsize 15 -annotate +262+80 'wortliste.kwl' \
    -font "$sans" -pointsize 12 -annotate +262+100 'im Klassenordner' \
    -font "$bold" -pointsize 15 -annotate +468+68 'Schülermodul' \
    -font "$sans" -pointsize 13 -annotate +468+92 'Datei öffnen,' -annotate +468+110 'Wörter üben' \
    -font "$sans" -pointsize 12 -fill '#5a3a00' \
    -annotate +14+24 '1. Die Lehrkraft legt die Liste an' \
    -annotate +250+24 '2. Die Datei wird abgelegt' \
    -annotate +440+24 '3. Die Klasse übt' \
    -annotate +170+160 'Die Datensätze kommen in zufälliger Reihenfolge.' \
    -strip uebungsablauf.png

# The marks in the word-list box: the record checks' colours, the spelling mark, and what each one says.
# Liberation Mono at 20 px is 12 px per character, so character i of a row starts at x = 50 + 12 * i.
fault='#ffd0d0'     # a problem inside a record
duplicate='#d0e2ff' # a record that stands more than once
row() { echo $((40 + 30 * $1)); } # baseline of row n, counting from 1
wave=$(awk 'BEGIN { y = 40 + 30 + 5; for (x = 50; x <= 122; x += 2) printf "%d,%d ", x, y + ((x / 2) % 2 ? 2 : -2) }')
convert -size 640x330 xc:white \
    -fill white -stroke '#808080' -strokewidth 1 -draw "rectangle 40,40 380,320" -stroke none \
    -fill "$duplicate" -draw "rectangle 50,$(($(row 2) - 17)) 98,$(($(row 2) + 6))" \
    -fill "$fault" -draw "rectangle 50,$(($(row 3) - 17)) 62,$(($(row 3) + 6))" \
    -fill "$duplicate" -draw "rectangle 50,$(($(row 4) - 17)) 98,$(($(row 4) + 6))" \
    -fill "$fault" -draw "rectangle 110,$(($(row 5) - 17)) 134,$(($(row 5) + 6))" \
    -fill "$fault" -draw "rectangle 122,$(($(row 6) - 17)) 134,$(($(row 6) + 6))" \
    -fill "$fault" -draw "rectangle 290,$(($(row 7) - 17)) 326,$(($(row 7) + 6))" \
    -fill "$fault" -draw "rectangle 41,$(($(row 8) - 17)) 379,$(($(row 8) + 6))" \
    -fill none -stroke '#e00000' -strokewidth 1.5 -draw "polyline $wave" -stroke none \
    -fill black -font "$mono" -pointsize 20 \
    -annotate +50+"$(row 1)" 'Fahrad' \
    -annotate +50+"$(row 2)" 'Hund' \
    -annotate +62+"$(row 3)" 'Katze' \
    -annotate +50+"$(row 4)" 'Hund' \
    -annotate +50+"$(row 5)" 'Apfel  Birne' \
    -annotate +50+"$(row 6)" 'Woche 7' \
    -annotate +50+"$(row 7)" 'Donaudampfschifffahrten' \
    -annotate +50+"$(row 9)" 'Maus' \
    -fill '#5a3a00' -font "$sans" -pointsize 13 \
    -annotate +392+"$(row 1)" '← unbekanntes Wort' \
    -annotate +392+"$(row 2)" '← steht zweimal in der Liste' \
    -annotate +392+"$(row 3)" '← Leerstelle am Anfang' \
    -annotate +392+"$(row 4)" '← steht zweimal in der Liste' \
    -annotate +392+"$(row 5)" '← zwei Leerstellen hintereinander' \
    -annotate +392+"$(row 6)" '← kein Buchstabe' \
    -annotate +392+"$(row 7)" '← mehr als 20 Zeichen' \
    -annotate +392+"$(row 8)" '← leerer Datensatz' \
    -font "$bold" -annotate +40+24 'Markierungen im Eingabefeld' \
    -strip markierungen.png
