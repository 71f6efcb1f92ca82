#!/bin/sh
# The real program in a real X window: its own Xvfb, real key and mouse events from xdotool, Qt's own file dialog
# and message boxes. Every process it starts is ended when it ends.
# Usage: real_window.sh <velmo-eingabe> <x11_helper> exit|close
#   exit   types a list (with a refused digit and an umlaut), saves it through the save dialog, checks the bytes
#          on disk and the caption, then leaves through "Programm beenden": Yes to the exit question, No to the
#          save question.
#   close  types a list and asks the window to close as a window manager does: the first request is answered
#          No and the program stays; the second Yes, with the unsaved list saved at the prompt, so nothing is lost.
#   breaks opens a list holding a lone CR, a letter and a lone LF and deletes the letter: the box shows the CR LF
#          pair as a line break at once (a screenshot of the box), and saving keeps the bytes.
set -u

program=${1:?usage: real_window.sh <velmo-eingabe> <x11_helper> exit|close|import|breaks}
helper=${2:?usage: real_window.sh <velmo-eingabe> <x11_helper> exit|close|import|breaks}
scenario=${3:?usage: real_window.sh <velmo-eingabe> <x11_helper> exit|close|import|breaks}

work=$(mktemp -d "${TMPDIR:-/tmp}/velmo-real-window.XXXXXX") || exit 1
xvfb_pid=""
program_pid=""
runner_pid=""

cleanup() {
    # The runner reaps the program once it is killed, so no zombie is left behind.
    [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
    [ -n "$runner_pid" ] && wait "$runner_pid" 2>/dev/null
    if [ -n "$xvfb_pid" ]; then
        kill -KILL "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

fail() {
    echo "FAIL ($scenario): $*" >&2
    if [ -s "$work/program.log" ]; then
        echo "--- output of the program:" >&2
        tail -n 40 "$work/program.log" >&2
    fi
    exit 1
}

# wait_for <seconds> <what> <command...>: polls the command until it succeeds; fails after the bound.
wait_for() {
    limit=$1
    what=$2
    shift 2
    deadline=$(($(date +%s) + limit))
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "waited ${limit}s for $what"
        sleep 0.1
    done
}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (Debian packages xvfb and xdotool)"
done

# Xvfb picks a free display itself and writes its number once it accepts connections. -noreset: by default
# the server resets whenever its last client leaves, dropping the keymap change below and refusing
# connections for a moment, which the program may hit as it starts.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
deadline=$(($(date +%s) + 30))
until [ -s "$work/display" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$(date +%s)" -ge "$deadline" ]; then
        echo "FAIL ($scenario): Xvfb could not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
# Make sure this server is the one answering on that display before anything depends on it.
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$(date +%s)" -ge "$deadline" ]; then
        echo "FAIL ($scenario): Xvfb does not answer on $DISPLAY:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done

# The umlaut gets a key of its own before the program reads the keymap: xdotool would otherwise bind it only
# for the moment of the key press, and a busy program may look the key up after it was unbound again.
"$helper" add-keys adiaeresis || fail "could not add the umlaut to the keymap"

mkdir -p "$work/home" "$work/run" "$work/files"
chmod 700 "$work/run"
# The runner keeps the program's exit status. The program runs apart from the desktop the tests run on, with
# Qt's own file dialog rather than one a desktop theme may bring.
(
    env -u SESSION_MANAGER -u QT_IM_MODULE -u WAYLAND_DISPLAY -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
        HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb \
        QT_QPA_PLATFORMTHEME=generic LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 \
        "$program" >"$work/program.log" 2>&1 &
    echo $! >"$work/program.pid"
    wait $!
    echo $? >"$work/program.status"
) &
runner_pid=$!
wait_for 10 "the program to start" test -s "$work/program.pid"
program_pid=$(cat "$work/program.pid")

# The program's visible windows, one id per line.
windows() {
    xdotool search --onlyvisible --pid "$program_pid" . 2>/dev/null
}

# The id of the program's visible window with exactly this title.
window_named() {
    for id in $(windows); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# The id of the splash window: no title of its own and 482 x 262 pixels.
splash_window() {
    for id in $(windows); do
        if xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 482x262$'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

is_gone() {
    ! windows | grep -qx "$1"
}

has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

program_ended() {
    test -s "$work/program.status"
}

# Clicks a command button at its place in the main window's fixed layout, given in pixels below the menu bar.
click_button() {
    height=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\)$/\1/p')
    menu_bar=$((height - 600))
    xdotool mousemove --window "$main" "$1" $(($2 + menu_bar)) click 1
}

# Waits for the next question box, answers it with a key and waits until it is gone.
answer_question() {
    wait_for 60 "a question box titled Sicherheitsabfrage" window_named Sicherheitsabfrage
    question=$(window_named Sicherheitsabfrage)
    wait_for 20 "the keyboard focus in the question box" has_focus "$question"
    xdotool key "$1"
    wait_for 30 "the question box to close" is_gone "$question"
}

# Waits for the file dialog with this title, replaces its file name with the path and confirms.
use_file_dialog() {
    wait_for 60 "the file dialog $1" window_named "$1"
    dialog=$(window_named "$1")
    wait_for 20 "the keyboard focus in the file dialog $1" has_focus "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
    wait_for 30 "the file dialog $1 to close" is_gone "$dialog"
}

save_in_dialog() {
    use_file_dialog "kwl-Datei speichern" "$1"
}

caption_is() {
    [ "$(xdotool getwindowname "$main" 2>/dev/null)" = "$1" ]
}

# The bytes of a file as decimal numbers on one line.
bytes_of() {
    od -An -v -tu1 "$1" | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'
}

# Where the word-list box draws: "<width>x<height>+<x>+<y>" of the dark pixels inside it, from a screenshot of the
# main window. The box lies at 64,120 (289 x 441 pixels) below the menu bar; its frame and scroll bar are left out.
box_ink() {
    height=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\)$/\1/p')
    import -window "$main" "$work/shot.png" 2>/dev/null || return 1
    cp "$work/shot.png" "$work/$1.png"
    convert "$work/shot.png" -crop 260x430+68+$((height - 600 + 124)) +repage -colorspace Gray -threshold 50% \
        -format '%@' info:
}

bytes_are() {
    [ "$(bytes_of "$1")" = "$2" ]
}

# Whether the box draws wider than $1 pixels; keeps the extent in $work/ink and the screenshot as $2.png.
ink_wider_than() {
    box_ink "$2" >"$work/ink" || return 1
    [ "$(cut -dx -f1 "$work/ink")" -gt "$1" ]
}

# Whether the box draws at least 1.6 times as high as the extent $1 and less than half as wide.
two_lines_after() {
    box_ink after >"$work/ink" || return 1
    now=$(cat "$work/ink")
    w0=${1%%x*}
    h0=${1#*x}
    h0=${h0%%+*}
    w1=${now%%x*}
    h1=${now#*x}
    h1=${h1%%+*}
    [ $((h1 * 10)) -ge $((h0 * 16)) ] && [ $((w1 * 2)) -lt "$w0" ]
}

type_keys() {
    xdotool windowfocus "$main"
    wait_for 20 "the keyboard focus in the main window" has_focus "$main"
    xdotool type --delay 40 "$1"
}

# Start-up: the splash first, then the main window, then the splash is gone.
wait_for 60 "the splash window" splash_window
splash=$(splash_window)
wait_for 60 "the main window VELMO-Lautrino (Eingabemodul)" window_named "VELMO-Lautrino (Eingabemodul)"
main=$(window_named "VELMO-Lautrino (Eingabemodul)")
wait_for 30 "the splash window to close" is_gone "$splash"

# Ast, Enter, B ä u 1 m e: the digit is refused. Each byte on disk is the character's code plus 1.
list="66 116 117 14 11 67 229 118 110 102"
type_keys "Ast"
xdotool key Return
type_keys "Bäu1me"

case "$scenario" in
exit)
    click_button 456 268 # Datei speichern
    save_in_dialog "$work/files/liste.kwl"
    wait_for 30 "the saved file" test -s "$work/files/liste.kwl"
    [ "$(bytes_of "$work/files/liste.kwl")" = "$list" ] ||
        fail "the saved file holds $(bytes_of "$work/files/liste.kwl"), expected $list"
    caption=$(xdotool getwindowname "$main")
    [ "$caption" = "VELMO-Lautrino (Lehrermodul) - liste.kwl" ] || fail "caption after saving: '$caption'"

    # A new list, then the saved one opened again and saved under another name: the same bytes.
    click_button 456 164 # neue Datei: nothing unsaved, so no question
    wait_for 30 "the caption of a new list" caption_is \
        "VELMO-Lautrino (Lehrermodul) - Neue leere Datei - bereit für die Dateneingabe"
    click_button 456 212 # Datei öffnen...
    use_file_dialog "kwl-Datei öffnen" "$work/files/liste.kwl"
    wait_for 30 "the caption naming the opened file" caption_is "VELMO-Lautrino (Lehrermodul) - liste.kwl"
    click_button 456 316 # Datei speichern unter...
    save_in_dialog "$work/files/wieder.kwl"
    wait_for 30 "the list saved again" test -s "$work/files/wieder.kwl"
    [ "$(bytes_of "$work/files/wieder.kwl")" = "$list" ] ||
        fail "the reopened list saved as $(bytes_of "$work/files/wieder.kwl"), expected $list"

    type_keys "Zweig" # unsaved again, so both questions are asked
    click_button 456 540 # Programm beenden
    answer_question Return # Yes, the default button: end the program
    answer_question n      # "Nein": do not save
    wait_for 60 "the program to end" program_ended
    [ "$(bytes_of "$work/files/liste.kwl")" = "$list" ] || fail "declining to save changed the file"
    ;;
import)
    # A text file with every kind of line end, empty lines and a Windows-1252 umlaut, imported and exported
    # again: lines end at CR LF or CR, an LF alone stays in its line, empty lines are skipped.
    printf 'Ast\r\nBaum\rZweig\n\r\n\r\n\304pfel' >"$work/files/woerter.txt"
    click_button 456 372 # Import aus txt-Datei
    use_file_dialog "txt-Datei öffnen" "$work/files/woerter.txt"
    click_button 456 420 # Export als txt-Datei
    use_file_dialog "txt-Datei exportieren" "$work/files/export.txt"
    wait_for 30 "the exported file" test -s "$work/files/export.txt"
    expected="65 115 116 13 10 66 228 117 109 101 13 10 65 115 116 13 10 66 97 117 109 13 10 90 119 101 105 103 10"
    expected="$expected 13 10 196 112 102 101 108 13 10"
    [ "$(bytes_of "$work/files/export.txt")" = "$expected" ] ||
        fail "the exported file holds $(bytes_of "$work/files/export.txt"), expected $expected"

    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    answer_question n      # the import left unsaved changes: do not save
    wait_for 60 "the program to end" program_ended
    ;;
breaks)
    # A CR X LF B, each byte the character's code plus one. The typed list is not saved.
    printf 'B\016Y\013C' >"$work/files/marken.kwl"
    click_button 456 212 # Datei öffnen...
    answer_question n
    use_file_dialog "kwl-Datei öffnen" "$work/files/marken.kwl"
    wait_for 30 "the caption naming the opened file" caption_is "VELMO-Lautrino (Lehrermodul) - marken.kwl"
    # One line of five characters, the marks of CR and LF among them.
    wait_for 30 "the opened list drawn in the box" ink_wider_than 40 before
    before=$(cat "$work/ink")
    xdotool windowfocus "$main"
    wait_for 20 "the keyboard focus in the main window" has_focus "$main"
    xdotool key Right Right Delete # the X between the two marks
    # Two lines at once, the first holding A alone.
    wait_for 30 "two lines drawn in the box instead of $before" two_lines_after "$before"

    click_button 456 268 # Datei speichern: the opened file, no dialog
    wait_for 30 "the saved list A CR LF B" bytes_are "$work/files/marken.kwl" "66 14 11 67"
    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    wait_for 60 "the program to end" program_ended
    ;;
close)
    "$helper" close-window "$main" || fail "could not send the close request"
    answer_question n # No: the program stays
    window_named "VELMO-Lautrino (Eingabemodul)" >/dev/null || fail "the main window closed after No"

    # Asked again, the window must still be there to ask: a close wrongly accepted above fails here.
    "$helper" close-window "$main" || fail "could not send the second close request"
    answer_question Return # Yes: end the program
    answer_question Return # Yes: save the changes
    save_in_dialog "$work/files/liste.kwl"
    wait_for 60 "the program to end" program_ended
    [ "$(bytes_of "$work/files/liste.kwl" 2>/dev/null)" = "$list" ] ||
        fail "the list saved on closing holds $(bytes_of "$work/files/liste.kwl" 2>/dev/null), expected $list"
    ;;
*)
    fail "unknown scenario $scenario"
    ;;
esac

status=$(cat "$work/program.status")
[ "$status" = 0 ] || fail "the program ended with status $status"
if grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error:' "$work/program.log"; then
    fail "the sanitizers reported an error"
fi
echo "PASS ($scenario)"
