#!/bin/sh
# The real program in a real X window: its own Xvfb, real key and mouse events from xdotool, Qt's own file dialog
# and message boxes. Every process it starts is ended when it ends.
# Usage: real_window.sh <velmo-eingabe> <x11_helper> <scenario>, one of:
#   exit    types a list (with a refused digit and an umlaut), saves it through the save dialog, checks the bytes
#           on disk and the caption, then leaves through "Programm beenden": Yes to the exit question, No to the
#           save question.
#   close   types a list and asks the window to close as a window manager does: the first request is answered
#           No and the program stays; the second Yes, with the unsaved list saved at the prompt, so nothing is lost.
#   import  imports a text file with LF line ends through the real dialogs and exports it again; then a FIFO and a
#           file with a line too long: each gives the error message at once and changes nothing.
#   escape  types a list and dismisses the save question: closed like a window manager closes it at "neue Datei",
#           Escape at "Programm beenden". The program stays with its list, which is then saved whole.
#   help    types a list, opens the help with F1, checks that its picture is drawn from the help file, closes it
#           with Esc and leaves without saving.
#   print   prints the list with no printing system to reach: an error box at once, without a print dialog, and
#           again for a second print.
#   printjob prints to a printing system of the test's own (fake_cupsd.py): a cancelled print dialog sends nothing,
#           a confirmed one sends the job named "Neue Wortliste", saved as "Klasse 2a.kwl" one named "Klasse 2a",
#           and a long list shows a progress dialog whose Escape ends the job with
#           nothing sent and no message.
#   look    checks the painted pixels: the splash's frame, the buttons' flat colour with their pressed state and
#           focus mark, the notes frame and the count label of a 1000-record list.
#   openbox runs under the openbox window manager: splash undecorated and centred, the main window centred with
#           its frame, and openbox's close button asks the exit question.
#   spelling types "Fahrad", waits for the spelling check's red line under it, rests the pointer on it (the
#           tooltip), chooses "Fahrrad" from the box's context menu and saves: the word is replaced and the line gone.
#   breaks  opens a list holding a lone CR, a letter and a lone LF and deletes the letter: the box shows the CR LF
#           pair as a line break at once (a screenshot of the box), and saving keeps the bytes.
#   drop    types a list, then drags a .kwl file from another program (drag_source, beside x11_helper) onto the
#           box: the save question comes first, and answered No the dropped file opens as "Datei öffnen" would.
#   dark    runs under qt6ct's dark colour scheme "darker": the contrast of the notes, the count label, the length
#           note, a button's caption and the word-list box's text, each measured on the screen's pixels, is at least
#           4.5:1.
#   locale  runs with an English locale (LC_ALL and LANG C.UTF-8, LANGUAGE en): the open dialog shows a file's
#           size and date in German, as read from the accessibility bus (its own session bus and at-spi2-core).
#   reader  a misspelt word and a duplicate typed; once the red line is drawn, read through the accessibility bus:
#           invalid:spelling on the misspelt word and on no known word, the box's description naming the duplicate
#           the caret is in and the count, a wrapped record as one line, and whole words by word, at the end too; a
#           new record's count heard as a change of the description (pyatspi's event listener), its line break
#           and two pasted records reported inserted with line breaks; then F1: the help page as a document named
#           by its title, its list items with their markers and no U+FDD0 or other document mark in its text, nor in
#           the text reported inserted as the page came, and its last word at the end of the text.
#   orca    the screen reader Orca (Debian package orca) runs with the accessibility bus and no speech server; what
#           it would say is read from its debug log: "misspelled" and the whole word as Ctrl+Left takes the caret
#           from the end into a misspelt word, the known word before it without "misspelled", and that word again
#           as Ctrl+Right leaves it.
#   marks   a misspelt word and a duplicate on the first lines and again further down, more lines than the box
#           shows after them: the view at the end shows no mark; Ctrl+Home brings the red line and the duplicate's
#           tint back with the top lines, PageDown those of the lines further down, with no other event between.
#   lines   at the scale VELMO_SCALE (QT_SCALE_FACTOR, 1 unless set): the word-list box's four borders and both
#           arrows of the dimension line above it are drawn on the screen's pixels; darklines the same under
#           qt6ct's dark colour scheme.
#   desktop the window class matches the desktop entry's StartupWMClass, and the window carries the icon at every
#           size the package installs.
# With VELMO_SCREENSHOT_DIR set, the look, openbox, spelling, marks, printjob, dark, locale and reader runs leave screenshots
# there
# (ImageMagick's import).
set -u

program=${1:?usage: real_window.sh <velmo-eingabe> <x11_helper> <scenario>}
helper=${2:?usage: real_window.sh <velmo-eingabe> <x11_helper> <scenario>}
scenario=${3:?usage: real_window.sh <velmo-eingabe> <x11_helper> <scenario>}
# The captions and titles the windows are found by, as the program's tables spell them: start_caption,
# file_caption_prefix, new_list_caption, question_title, error_title, kwl_open_title, kwl_save_title, txt_open_title,
# txt_export_title (window_texts, beside x11_helper).
texts=$("$(dirname "$helper")/window_texts") || { echo "window_texts failed" >&2; exit 1; }
eval "$texts"

work=$(mktemp -d "${TMPDIR:-/tmp}/velmo-real-window.XXXXXX") || exit 1
xvfb_pid=""
own_display=""
wm_pid=""
program_pid=""
runner_pid=""
cups_pid=""
session_bus_pid=""
a11y_pid=""
events_pid=""
orca_pid=""

cleanup() {
    [ -n "$events_pid" ] && kill -TERM "$events_pid" 2>/dev/null
    # The runner reaps the program once it is killed, so no zombie is left behind.
    [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
    [ -n "$runner_pid" ] && wait "$runner_pid" 2>/dev/null
    if [ -n "$cups_pid" ]; then
        kill -KILL "$cups_pid" 2>/dev/null
        wait "$cups_pid" 2>/dev/null
    fi
    if [ -n "$orca_pid" ]; then
        kill -KILL "$orca_pid" 2>/dev/null
        wait "$orca_pid" 2>/dev/null
    fi
    # The accessibility bus launcher ends its own bus and registry when it is told to end.
    if [ -n "$a11y_pid" ]; then
        kill -TERM "$a11y_pid" 2>/dev/null
        wait "$a11y_pid" 2>/dev/null
    fi
    if [ -n "$session_bus_pid" ]; then
        kill -KILL "$session_bus_pid" 2>/dev/null
        wait "$session_bus_pid" 2>/dev/null
    fi
    if [ -n "$wm_pid" ]; then
        kill -KILL "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
    fi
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
    [ -n "$own_display" ] && screenshot failed
    if [ -s "$work/program.log" ]; then
        echo "--- output of the program:" >&2
        tail -n 40 "$work/program.log" >&2
    fi
    if [ -s "$work/orca.debug" ]; then
        echo "--- what Orca said last:" >&2
        grep -a "SPEECH OUTPUT:" "$work/orca.debug" | tail -n 15 >&2
    fi
    exit 1
}

screenshot() {
    if [ -n "${VELMO_SCREENSHOT_DIR:-}" ] && command -v import >/dev/null; then
        mkdir -p "$VELMO_SCREENSHOT_DIR"
        import -window root "$VELMO_SCREENSHOT_DIR/$scenario-$1.png" 2>/dev/null
    fi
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
if [ "$scenario" = openbox ]; then
    command -v openbox >/dev/null || fail "openbox is not installed (Debian package openbox)"
fi

# Xvfb picks a free display itself and writes its number once it accepts connections. -noreset: by default
# the server resets whenever its last client leaves, dropping the keymap change below and refusing
# connections for a moment, which the program may hit as it starts.
# A window at 175 % or 200 % needs a larger screen.
screen=1280x1024x24
[ "${VELMO_SCALE:-1}" = 1 ] || screen=1800x1400x24
Xvfb -displayfd 3 -screen 0 $screen -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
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
own_display=yes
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

# openbox with the configuration of its Debian package; it announces itself on the root window once it manages.
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
if [ "$scenario" = openbox ]; then
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for 30 "openbox to manage the screen" wm_running
fi
# No printing system to reach, except for printjob, which has a queue of its own on a local port.
cups_server="$work/no-cupsd.sock"
if [ "$scenario" = printjob ]; then
    command -v python3 >/dev/null || fail "python3 is not installed (Debian package python3)"
    python3 "$(dirname "$0")/fake_cupsd.py" "$work/cups.port" "$work/cups.log" >"$work/cups.out" 2>&1 &
    cups_pid=$!
    wait_for 30 "the test's printing system" test -s "$work/cups.port"
    cups_server="127.0.0.1:$(cat "$work/cups.port")"
fi
# The dark run gets qt6ct as its platform theme, with a private configuration naming qt6ct's dark colour scheme.
platform_theme=generic
if [ "$scenario" = dark ] || [ "$scenario" = darklines ]; then
    command -v qt6ct >/dev/null || fail "qt6ct is not installed (Debian package qt6ct)"
    [ -f /usr/share/qt6ct/colors/darker.conf ] || fail "qt6ct's colour scheme darker.conf is missing"
    mkdir -p "$work/home/.config/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
        >"$work/home/.config/qt6ct/qt6ct.conf"
    platform_theme=qt6ct
fi
# The locale run has a session bus of its own, with the accessibility bus on it, and the program speaks to it.
accessibility=""
session_bus=""
locale_variables="LC_ALL=C.UTF-8"
if [ "$scenario" = locale ] || [ "$scenario" = reader ] || [ "$scenario" = orca ]; then
    for tool in dbus-daemon /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || fail "$tool is missing (Debian packages dbus-daemon and at-spi2-core)"
    done
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
        fail "Python's AT-SPI bindings are missing (Debian packages python3-gi and gir1.2-atspi-2.0)"
    if [ "$scenario" = reader ]; then
        /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (Debian package python3-pyatspi)"
    fi
    dbus-daemon --session --nofork --print-address=3 3>"$work/session-bus" >"$work/dbus.log" 2>&1 &
    session_bus_pid=$!
    wait_for 30 "the session bus" test -s "$work/session-bus"
    session_bus=$(head -n 1 "$work/session-bus")
    DBUS_SESSION_BUS_ADDRESS=$session_bus /usr/libexec/at-spi-bus-launcher --launch-immediately \
        >"$work/a11y.log" 2>&1 &
    a11y_pid=$!
    a11y_bus_up() {
        DBUS_SESSION_BUS_ADDRESS=$session_bus dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress
    }
    wait_for 30 "the accessibility bus" a11y_bus_up
    accessibility="QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"
    if [ "$scenario" = orca ]; then
        command -v orca >/dev/null || fail "orca is missing (Debian package orca)"
        # Without a speech server Orca still writes what it would say to its debug log, which is what is read; its
        # own customizations file (Python, read at its start) has the log written line by line, not in blocks.
        mkdir -p "$work/home/.local/share/orca" "$work/run"
        chmod 700 "$work/run"
        printf '%s\n' "import orca.debug" "orca.debug.debugFile.reconfigure(line_buffering=True)" \
            >"$work/home/.local/share/orca/orca-customizations.py"
        env -u SESSION_MANAGER -u WAYLAND_DISPLAY -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION HOME="$work/home" \
            XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" DBUS_SESSION_BUS_ADDRESS=$session_bus \
            orca --replace --debug-file="$work/orca.debug" >"$work/orca.log" 2>&1 &
        orca_pid=$!
        wait_for 30 "Orca to start" grep -aq "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.debug"
    fi
    if [ "$scenario" = locale ]; then
        locale_variables="LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=en"
    fi
fi
# The runner keeps the program's exit status. The program runs apart from the desktop the tests run on, with
# Qt's own file dialog rather than one a desktop theme may bring.
(
    env -u SESSION_MANAGER -u QT_IM_MODULE -u WAYLAND_DISPLAY -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
        HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb \
        QT_QPA_PLATFORMTHEME="$platform_theme" QT_SCALE_FACTOR="${VELMO_SCALE:-1}" $locale_variables \
        ASAN_OPTIONS=detect_leaks=0 CUPS_SERVER="$cups_server" ${session_bus:+DBUS_SESSION_BUS_ADDRESS=$session_bus} \
        $accessibility \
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

# The id of the splash window: no title of its own and 488 x 262 pixels, its 482 x 262 client area in a 3 px frame.
splash_window() {
    for id in $(windows); do
        if xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 488x268$'; then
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

# click_until_window <x> <y> <title>: clicks the button until the window with the title comes. While a command
# runs (a print waiting for its job, an import) the main window takes no click, so one made just before the command
# ended is lost, as a teacher's would be, and is made again.
click_until_window() {
    clicks=0
    until window_named "$3" >/dev/null 2>&1; do
        [ "$clicks" -lt 4 ] || fail "no window $3 after $clicks clicks"
        click_button "$1" "$2"
        clicks=$((clicks + 1))
        deadline=$(($(date +%s) + 15))
        until window_named "$3" >/dev/null 2>&1 || [ "$(date +%s)" -ge "$deadline" ]; do
            sleep 0.1
        done
    done
}

# Waits for the next question box, answers it with a key and waits until it is gone.
answer_question() {
    wait_for 60 "a question box titled $question_title" window_named "$question_title"
    question=$(window_named "$question_title")
    wait_for 20 "the keyboard focus in the question box" has_focus "$question"
    xdotool key "$1"
    wait_for 30 "the question box to close" is_gone "$question"
}

# Waits for the next question box and closes it as a window manager's close button does.
close_question() {
    wait_for 60 "a question box titled $question_title" window_named "$question_title"
    question=$(window_named "$question_title")
    "$helper" close-window "$question" || fail "could not send the close request to the question box"
    wait_for 30 "the question box to close" is_gone "$question"
}

# Waits for a dialog or message box with this title to have the keyboard focus, presses a key there and waits
# until it is gone.
answer_window() {
    wait_for 60 "a window titled $1" window_named "$1"
    answered=$(window_named "$1")
    wait_for 20 "the keyboard focus in the window $1" has_focus "$answered"
    xdotool key "$2"
    wait_for 30 "the window $1 to close" is_gone "$answered"
}

# Closes the error message box with its OK button; it must come within the bound (a blocked window never
# shows it).
dismiss_error() {
    answer_window "$error_title" Return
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
    use_file_dialog "$kwl_save_title" "$1"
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

# Whether the box draws taller than $1 pixels; the screenshot as $2.png.
ink_taller_than() {
    box_ink "$2" >"$work/ink" || return 1
    now=$(cat "$work/ink")
    now=${now#*x}
    [ "${now%%+*}" -gt "$1" ]
}

type_keys() {
    xdotool windowfocus "$main"
    wait_for 20 "the keyboard focus in the main window" has_focus "$main"
    xdotool type --delay 40 "$1"
}

# --- Pixels on the screen.

# count <x> <y> <w> <h> <r> <g> <b>: the pixels of the rectangle in exactly that colour.
count() {
    "$helper" count "$@"
}

# The main window's client area below the menu bar: sets cx, cy (its top-left corner on the screen).
locate_client() {
    set -- $("$helper" geometry "$main")
    cx=$1
    cy=$(($2 + $4 - 600))
}

# The strongly red pixels in the word-list box: "<count> <left> <top> <right> <bottom>" on the screen, or "0".
red_in_box() {
    locate_client
    "$helper" red $((cx + 64)) $((cy + 120)) 289 441
}

has_red_in_box() {
    [ "$(red_in_box | cut -d' ' -f1)" -gt 0 ]
}

no_red_in_box() {
    [ "$(red_in_box)" = 0 ]
}

# The pixels of the word-list box in the duplicate's tint.
tint_in_box() {
    locate_client
    count $((cx + 64)) $((cy + 120)) 289 441 208 226 255
}

marked_in_box() {
    has_red_in_box && [ "$(tint_in_box)" -ge 200 ]
}

unmarked_box() {
    no_red_in_box && [ "$(tint_in_box)" = 0 ]
}

# A context menu is open: a window of the program other than the main window, taller than a tooltip.
context_menu_open() {
    for id in $(windows); do
        [ "$id" = "$main" ] && continue
        height=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\)$/\1/p')
        [ "${height:-0}" -gt 100 ] && return 0
    done
    return 1
}

# The splash's fixed dialog frame, 3 px on all four edges: each ring one colour along every edge, lit at the
# top and left and shaded at the bottom and right, with the same face colour all round. The screen is read
# once, as the splash may close at any moment.
splash_framed() {
    geometry=$("$helper" geometry "$splash") || return 1
    edges=$("$helper" edges $geometry 3) || return 1
    echo "$edges" | grep -q mixed && return 1
    set -- $(echo "$edges" | sed -n 1p) $(echo "$edges" | sed -n 2p) $(echo "$edges" | sed -n 3p)
    [ $# -eq 15 ] || return 1
    # ring top left bottom right, three times
    [ "$2" = "$3" ] && [ "$4" = "$5" ] && [ "$2" != "$4" ] &&
        [ "$7" = "$8" ] && [ "$9" = "${10}" ] && [ "$7" != "$9" ] &&
        [ "${12}" = "${13}" ] && [ "${13}" = "${14}" ] && [ "${14}" = "${15}" ]
}

# Every button face flat in RGB(247,185,66): at least 4 of 5 pixels inside the border (the rest is the caption).
button_tops="144 192 248 296 352 400 456 520"
faces_flat() { # [r g b]
    for top in $button_tops; do
        n=$(count $((cx + 393)) $((cy + top + 1)) 127 39 ${1:-247} ${2:-185} ${3:-66})
        [ "$n" -ge 3962 ] || return 1
    done
}

# A pressed face is flat too, in a darker colour.
pressed_face() { # <top>
    colour=$("$helper" pixel $((cx + 394)) $((cy + $1 + 3))) || return 1
    set -- $colour "$1"
    [ $(($1 + $2 + $3)) -lt $((247 + 185 + 66)) ] && [ "$(count $((cx + 394)) $((cy + $4 + 2)) 126 38 $1 $2 $3)" -ge 3800 ]
}

# The keyboard-focus mark: a dotted line 3 px inside the border, in the caption's colour.
focus_marked() { # <top>
    [ "$(count $((cx + 396)) $((cy + $1 + 3)) 121 1 0 0 0)" -ge 30 ]
}

# --- Start-up: the splash first, then the main window, then the splash is gone.

# At another scale the splash has another size; those runs look at the main window only.
if [ "${VELMO_SCALE:-1}" = 1 ]; then
    wait_for 60 "the splash window" splash_window
    splash=$(splash_window)
else
    splash=none
fi
case "$scenario" in
look | openbox | dark)
    wait_for 30 "the splash's frame on all four edges" splash_framed
    screenshot splash
    ;;
esac
if [ "$scenario" = openbox ]; then
    set -- $("$helper" frame "$splash")
    [ "$*" = "0 0 0 0" ] || [ "$*" = none ] || fail "the splash has a window manager frame: $*"
    set -- $("$helper" geometry "$splash")
    [ $((2 * $1 + $3 - 1280)) -ge -1 ] && [ $((2 * $1 + $3 - 1280)) -le 1 ] &&
        [ $((2 * $2 + $4 - 1024)) -ge -1 ] && [ $((2 * $2 + $4 - 1024)) -le 1 ] ||
        fail "the splash at $* is not centred on the 1280x1024 screen"
fi
wait_for 60 "the main window $start_caption" window_named "$start_caption"
main=$(window_named "$start_caption")
wait_for 30 "the splash window to close" is_gone "$splash"

# Ast, Enter, B ä u 1 m e: the digit is refused. Each byte on disk is the character's code plus 1.
list="66 116 117 14 11 67 229 118 110 102"
type_list() {
    type_keys "Ast"
    xdotool key Return
    type_keys "Bäu1me"
}

case "$scenario" in
exit)
    type_list
    click_button 456 268 # Datei speichern
    save_in_dialog "$work/files/liste.kwl"
    wait_for 30 "the saved file" test -s "$work/files/liste.kwl"
    [ "$(bytes_of "$work/files/liste.kwl")" = "$list" ] ||
        fail "the saved file holds $(bytes_of "$work/files/liste.kwl"), expected $list"
    caption=$(xdotool getwindowname "$main")
    [ "$caption" = "${file_caption_prefix}liste.kwl" ] || fail "caption after saving: '$caption'"

    # A new list, then the saved one opened again and saved under another name: the same bytes.
    click_button 456 164 # neue Datei: nothing unsaved, so no question
    wait_for 30 "the caption of a new list" caption_is \
        "$new_list_caption"
    click_button 456 212 # Datei öffnen...
    use_file_dialog "$kwl_open_title" "$work/files/liste.kwl"
    wait_for 30 "the caption naming the opened file" caption_is "${file_caption_prefix}liste.kwl"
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
    type_list
    # A text file as a Linux editor writes it (UTF-8, every line ended by LF, an empty line), imported and exported
    # again: each line becomes a record, the empty one is skipped, the export ends every line with CR LF.
    printf 'Ast\nBaum\n\nZweig\n\303\204pfel\n' >"$work/files/woerter.txt"
    typed=$(box_ink typed) || fail "no screenshot of the box"
    typed=${typed#*x}
    click_button 456 372 # Import aus txt-Datei
    use_file_dialog "$txt_open_title" "$work/files/woerter.txt"
    # The window takes no click while the import runs: the export waits until the imported lines are drawn.
    wait_for 30 "the imported lines in the box" ink_taller_than "${typed%%+*}" imported
    click_button 456 420 # Export als txt-Datei
    use_file_dialog "$txt_export_title" "$work/files/export.txt"
    wait_for 30 "the exported file" test -s "$work/files/export.txt"
    expected="65 115 116 13 10 66 228 117 109 101 13 10 65 115 116 13 10 66 97 117 109 13 10 90 119 101 105 103"
    expected="$expected 13 10 196 112 102 101 108 13 10"
    [ "$(bytes_of "$work/files/export.txt")" = "$expected" ] ||
        fail "the exported file holds $(bytes_of "$work/files/export.txt"), expected $expected"

    # Refused imports: a FIFO nobody writes to (the window must not block on it) and a line too long to be saved.
    # Each gives the message at once and appends nothing, so a second export writes the same bytes.
    mkfifo "$work/files/fifo.txt" || fail "could not make a FIFO"
    click_button 456 372 # Import aus txt-Datei
    use_file_dialog "$txt_open_title" "$work/files/fifo.txt"
    dismiss_error
    head -c 32767 /dev/zero | tr '\0' a >"$work/files/lang.txt"
    click_button 456 372 # Import aus txt-Datei
    use_file_dialog "$txt_open_title" "$work/files/lang.txt"
    dismiss_error
    click_button 456 420 # Export als txt-Datei
    use_file_dialog "$txt_export_title" "$work/files/wieder.txt"
    wait_for 30 "the exported file" test -s "$work/files/wieder.txt"
    [ "$(bytes_of "$work/files/wieder.txt")" = "$expected" ] ||
        fail "after the refused imports the export holds $(bytes_of "$work/files/wieder.txt"), expected $expected"

    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    answer_question n      # the import left unsaved changes: do not save
    wait_for 60 "the program to end" program_ended
    ;;
locale)
    # A file of 1500 bytes, last changed on 2 March 2026 at 8:30: German shows "1,46 KiB" and "02.03.26 08:30",
    # English "1.46 KiB" and "2 Mar 2026 08:30:00".
    head -c 1500 /dev/zero >"$work/files/liste.kwl"
    touch -d "2026-03-02 08:30" "$work/files/liste.kwl"
    click_button 456 212 # Datei öffnen...
    wait_for 60 "the file dialog $kwl_open_title" window_named "$kwl_open_title"
    dialog=$(window_named "$kwl_open_title")
    wait_for 20 "the keyboard focus in the file dialog" has_focus "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 20 "$work/files/"
    xdotool key Return
    dialog_shows() {
        DBUS_SESSION_BUS_ADDRESS=$session_bus /usr/bin/python3 "$(dirname "$0")/atspi_texts.py" "$program_pid" \
            >"$work/texts" 2>"$work/atspi.log" || return 1
        grep -q "	liste.kwl$" "$work/texts" && grep -q "	1,46 KiB$" "$work/texts"
    }
    wait_for 60 "the dialog to show liste.kwl with its size in German (1,46 KiB)" dialog_shows
    screenshot dialog
    grep -q "	02\.03\.26 08:30$" "$work/texts" || fail "the date is not German: $(grep -E '26 ' "$work/texts")"
    grep -q "	Größe$" "$work/texts" || fail "the size column is not headed Größe"
    english=$(grep -E "	([0-9]+\.[0-9]+ [KM]iB|.*Mar 2026.*)$" "$work/texts")
    [ -z "$english" ] || fail "English formats in the dialog: $english"
    # The first Escape may only close the file name's completion list.
    escape_dialog() {
        xdotool key Escape
        sleep 0.5
        is_gone "$dialog"
    }
    wait_for 30 "the file dialog to close" escape_dialog
    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program; nothing unsaved
    wait_for 60 "the program to end" program_ended
    ;;
help)
    type_list
    # The welcome page shows the picture of the word-list box, whose background colour #ffffc0 is nowhere else
    # on the page: seen on screen, the picture came from the help file through the viewer.
    xdotool windowfocus "$main"
    wait_for 20 "the keyboard focus in the main window" has_focus "$main"
    xdotool key F1
    wait_for 60 "the help window at the welcome page" window_named "VELMO-Lautrino – Hilfe – Willkommen"
    help=$(window_named "VELMO-Lautrino – Hilfe – Willkommen")
    picture_pixels() {
        import -window "$help" "$work/help.png" &&
            convert "$work/help.png" -format %c histogram:info:- | sed -n 's/^ *\([0-9]*\):.*#FFFFC0.*/\1/p'
    }
    picture_shown() {
        [ "$(picture_pixels)" -gt 20000 ] 2>/dev/null
    }
    wait_for 30 "the picture of the word-list box in the help window" picture_shown
    xdotool windowfocus "$help"
    wait_for 20 "the keyboard focus in the help window" has_focus "$help"
    xdotool key Escape
    wait_for 30 "the help window to close" is_gone "$help"
    window_named "$start_caption" >/dev/null || fail "the main window closed with the help"

    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    answer_question n      # do not save the typed list
    wait_for 60 "the program to end" program_ended
    ;;
print)
    type_list
    # No printing system answers here: that is said at once, before any print dialog, and the window stays usable.
    click_button 456 476 # Datei drucken
    answer_window "$error_title" Return
    ! window_named Drucken >/dev/null || fail "a print dialog with no printing system to ask"
    click_button 456 476
    answer_window "$error_title" Return

    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    answer_question n      # do not save
    wait_for 60 "the program to end" program_ended
    ;;
printjob)
    # A printing system that answers, with one queue (fake_cupsd.py). Jobs that reach it, one line each.
    jobs_sent() {
        grep -c -e '^Create-Job' -e '^Print-Job' "$work/cups.log"
    }
    type_list
    click_button 456 476 # Datei drucken
    wait_for 60 "the print dialog" window_named Drucken
    dialog=$(window_named Drucken)
    wait_for 20 "the keyboard focus in the print dialog" has_focus "$dialog"
    # "Einstellungen >>" at the dialog's bottom left opens the options, where the copy count is shown disabled.
    dialog_height=$(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\)$/\1/p')
    xdotool mousemove --window "$dialog" 60 $((dialog_height - 22)) click 1
    sleep 1
    screenshot dialog
    # Cancelled, the dialog sends nothing and says nothing.
    xdotool key Escape
    wait_for 30 "the print dialog to close" is_gone "$dialog"
    sleep 1
    ! window_named "$error_title" >/dev/null || fail "an error box after a cancelled print dialog"
    [ "$(jobs_sent)" = 0 ] || fail "a job sent from a cancelled print dialog"

    # Confirmed, the list reaches the queue as one job with its document.
    click_button 456 476
    answer_window Drucken Return
    wait_for 60 "the job's document at the printing system" grep -q '^Send-Document [1-9]' "$work/cups.log"
    [ "$(jobs_sent)" = 1 ] || fail "$(jobs_sent) jobs sent for one print"
    ! window_named "$error_title" >/dev/null || fail "an error box after a printed list"
    # The job carries the list's name: "Neue Wortliste" before it is saved, then the file's name without ".kwl".
    grep -qx 'job-name Neue Wortliste' "$work/cups.log" || fail "the unsaved list's job name: $(cat "$work/cups.log")"
    click_until_window 456 268 "$kwl_save_title" # Datei speichern
    save_in_dialog "$work/files/Klasse 2a.kwl"
    wait_for 30 "the saved file" test -s "$work/files/Klasse 2a.kwl"
    click_until_window 456 476 Drucken
    answer_window Drucken Return
    wait_for 60 "the saved list's job at the printing system" grep -qx 'job-name Klasse 2a' "$work/cups.log"
    [ "$(jobs_sent)" = 2 ] || fail "$(jobs_sent) jobs sent for two prints"

    # A long list shows its progress with Abbrechen; Escape there ends the job before anything is sent, without a
    # message, and the window goes on.
    awk 'BEGIN { for (i = 1; i <= 40000; i++) printf "Wort%d\r\n", i }' >"$work/files/lang.txt"
    click_until_window 456 372 "$txt_open_title" # Import aus txt-Datei
    use_file_dialog "$txt_open_title" "$work/files/lang.txt"
    click_until_window 456 476 Drucken
    answer_window Drucken Return
    wait_for 60 "the progress dialog" window_named VELMO-Lautrino
    progress=$(window_named VELMO-Lautrino)
    wait_for 20 "the keyboard focus in the progress dialog" has_focus "$progress"
    screenshot progress
    xdotool key Escape
    wait_for 30 "the progress dialog to close" is_gone "$progress"
    sleep 2
    ! window_named "$error_title" >/dev/null || fail "an error box after a cancelled print"
    [ "$(jobs_sent)" = 2 ] || fail "the cancelled job reached the printing system: $(cat "$work/cups.log")"

    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    answer_question n      # do not save
    wait_for 60 "the program to end" program_ended
    ;;
spelling)
    # The dictionary is loaded after the window is up; the mark comes once it is there.
    type_list
    xdotool key Return
    type_keys "Fahrad"
    wait_for 60 "the red line under Fahrad" has_red_in_box
    screenshot marked
    set -- $(red_in_box)
    [ "$1" -ge 20 ] || fail "only $1 red pixels under the word"
    [ "$4" -gt "$2" ] && [ $(($4 - $2)) -ge 40 ] || fail "the red line spans $2..$4, not the word"
    # Rest the pointer on the word, just above its line: the tooltip names it and starts the search for its
    # suggestions off the event thread. Then right-click: the menu offers them first, "Fahrrad" the first of them.
    xdotool mousemove $((($2 + $4) / 2)) $(($3 - 8))
    sleep 3
    screenshot tooltip
    xdotool click 3
    wait_for 30 "the context menu" context_menu_open
    sleep 1
    screenshot menu
    locate_client
    xdotool mousemove $((cx + 700)) $((cy + 40))
    xdotool key Down Return
    wait_for 30 "the red line to go" no_red_in_box
    click_button 456 268 # Datei speichern
    save_in_dialog "$work/files/liste.kwl"
    wait_for 30 "the saved file" test -s "$work/files/liste.kwl"
    expected="$list 14 11 71 98 105 115 115 98 101"
    [ "$(bytes_of "$work/files/liste.kwl")" = "$expected" ] ||
        fail "the saved file holds $(bytes_of "$work/files/liste.kwl"), expected $expected"
    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program; the list is saved, so nothing more is asked
    wait_for 60 "the program to end" program_ended
    ;;
lines | darklines)
    scale=${VELMO_SCALE:-1}
    # dev <logical>: the device pixel a logical coordinate lands on, rounded as Qt rounds.
    dev() {
        awk -v v="$1" -v s="$scale" 'BEGIN { x = v * s; printf "%d", (x - int(x) >= 0.5) ? int(x) + 1 : int(x) }'
    }
    set -- $("$helper" geometry "$main")
    cx=$1
    cy=$(($2 + $4 - $(dev 600)))
    # The box at 64,120, 289 x 441, its border grey RGB(128,128,128) one device pixel or more wide.
    left=$((cx + $(dev 64)))
    top=$((cy + $(dev 120)))
    right=$((cx + $(dev 353) - 1))
    bottom=$((cy + $(dev 561) - 1))
    along=$((right - left - 20))
    down=$((bottom - top - 20))
    box_edges() {
        [ "$(count $((left + 10)) $((top - 1)) $along 3 128 128 128)" -ge $((along * 9 / 10)) ] &&
            [ "$(count $((left + 10)) $((bottom - 1)) $along 3 128 128 128)" -ge $((along * 9 / 10)) ] &&
            [ "$(count $((left - 1)) $((top + 10)) 3 $down 128 128 128)" -ge $((down * 9 / 10)) ] &&
            [ "$(count $((right - 1)) $((top + 10)) 3 $down 128 128 128)" -ge $((down * 9 / 10)) ]
    }
    wait_for 30 "the four borders of the box at scale $scale" box_edges
    # The arrows: a black shaft from x 64 to 80 (and 336 to 352) at y 112, a head of two strokes 8 pixels long.
    shaft=$(($(dev 16) * 9 / 10))
    for from in 64 336; do
        n=$(count $((cx + $(dev $from))) $((cy + $(dev 112) - 1)) $(dev 16) 3 0 0 0)
        [ "$n" -ge "$shaft" ] || fail "the arrow's shaft at x $from has $n black pixels at scale $scale, expected $shaft"
    done
    for head in 64 344; do
        n=$(count $((cx + $(dev $head))) $((cy + $(dev 104))) $(($(dev 8) + 2)) $(($(dev 16) + 2)) 0 0 0)
        [ "$n" -ge $(($(dev 8) * 2)) ] || fail "the arrow's head at x $head has only $n black pixels at scale $scale"
    done
    screenshot drawn
    "$helper" close-window "$main" || fail "could not send the close request"
    answer_question Return # Yes: end the program
    wait_for 60 "the program to end" program_ended
    ;;
reader)
    # A record long enough to wrap in the box, then a misspelt word and a duplicate; the caret ends in the duplicate.
    type_keys "Baum Hund Katze Maus Tisch Stuhl Fenster"
    for word in Fahrad Ast Ast; do
        xdotool key Return
        type_keys "$word"
    done
    wait_for 60 "the red line under Fahrad" has_red_in_box
    screenshot marked
    box_reads() {
        DBUS_SESSION_BUS_ADDRESS=$session_bus /usr/bin/python3 "$(dirname "$0")/atspi_box.py" "$program_pid" \
            Fahrad Ast Baum Fenster >"$work/box" 2>"$work/atspi.log"
    }
    wait_for 60 "the box on the accessibility bus" box_reads
    grep -q "^attributes	Fahrad	.*invalid:spelling" "$work/box" ||
        fail "no invalid:spelling on Fahrad: $(grep Fahrad "$work/box")"
    # The control: a known word is not misspelt.
    ! grep -q "^attributes	Baum	.*invalid" "$work/box" || fail "Baum is read as misspelt: $(grep Baum "$work/box")"
    # Qt's bridge passes on only the attribute names AT-SPI knows, so the record checks' velmo-mark attributes stop
    # there: the duplicate reaches a reader through the description.
    grep -q "^description	Dieser Datensatz steht 2-mal in der Liste und würde mehrmals abgefragt\. | 4 Datensätze$" \
        "$work/box" || fail "the description: $(grep description "$work/box")"
    # The long record wraps in the box, and a reader still gets it as one line, from its first word and its last.
    for word in Baum Fenster; do
        grep -q "^line	$word	Baum Hund Katze Maus Tisch Stuhl Fenster$" "$work/box" ||
            fail "the line at $word: $(grep "^line	$word" "$work/box")"
    done
    # By word, a reader gets the whole word with the space or line break after it (the boundary Orca asks for), and
    # an answer at the end of the text, where the caret is.
    for expected in "Baum	[Baum ]" 'Fahrad	[Fahrad\n]' 'Fenster	[Fenster\n]'; do
        grep -qxF "word	$expected" "$work/box" || fail "the word $expected: $(grep "^word" "$work/box")"
    done
    grep -qxF "end	[Ast]" "$work/box" || fail "the word at the end: $(grep "^end" "$work/box")"
    # A new count is told to a reader as it comes: the box's description, which names it, is reported changed.
    DBUS_SESSION_BUS_ADDRESS=$session_bus /usr/bin/python3 "$(dirname "$0")/atspi_events.py" "$program_pid" \
        "$work/events.stop" >"$work/events" 2>"$work/atspi-events.log" &
    events_pid=$!
    wait_for 30 "the event listener on the accessibility bus" grep -q "^ready$" "$work/events"
    # The listener is heard once the caret's moves between a plain record and a duplicate are.
    caret_moves_heard() {
        xdotool key Up Up
        sleep 0.3
        xdotool key Down Down
        sleep 0.3
        grep -q "^description	Wortliste	" "$work/events"
    }
    wait_for 30 "a change of the description on the accessibility bus" caret_moves_heard
    # The control: the new count was not heard before the record that brings it.
    ! grep -q "5 Datensätze$" "$work/events" || fail "5 records heard before the fifth: $(cat "$work/events")"
    xdotool key End Return
    wait_for 10 "the new count on the accessibility bus" grep -q "^description	Wortliste	.* | 5 Datensätze$" \
        "$work/events"
    # Two records copied and pasted at the end: several lines come in at once.
    xdotool key shift+Up shift+Up ctrl+Insert ctrl+End shift+Insert
    wait_for 10 "the pasted records on the accessibility bus" grep -q "^description	Wortliste	.* | 7 Datensätze$" \
        "$work/events"
    # The help page reaches a reader as a document named by its title, with its list items' markers and none of
    # the document's own marks.
    xdotool key F1
    wait_for 60 "the help window at the welcome page" window_named "VELMO-Lautrino – Hilfe – Willkommen"
    help=$(window_named "VELMO-Lautrino – Hilfe – Willkommen")
    help_reads() {
        DBUS_SESSION_BUS_ADDRESS=$session_bus /usr/bin/python3 "$(dirname "$0")/atspi_help.py" "$program_pid" \
            >"$work/help" 2>"$work/atspi-help.log"
    }
    wait_for 60 "the help page on the accessibility bus" help_reads
    grep -q "^role	document frame$" "$work/help" || fail "the help page's role: $(grep ^role "$work/help")"
    grep -q "^name	Willkommen$" "$work/help" || fail "the help page's name: $(grep ^name "$work/help")"
    grep -q "^marks	0$" "$work/help" || fail "document marks in the help page's text: $(grep ^marks "$work/help")"
    grep -q "^items	[1-9]" "$work/help" || fail "no list item read with its marker: $(grep ^items "$work/help")"
    grep -q "^text	.*Willkommen bei VELMO-Lautrino" "$work/help" || fail "the help page's text: $(cat "$work/help")"
    # A reader asking by word at the end of the page gets its last word.
    grep -q "^end	\[[^] ]" "$work/help" || fail "the help page's last word: $(grep "^end" "$work/help")"
    touch "$work/events.stop"
    wait "$events_pid" || fail "the event listener: $(cat "$work/atspi-events.log")"
    events_pid=""
    # The new record's line break and the pasted records were told to a reader once each, with line breaks as the
    # box's text reads, not as U+2029.
    grep "^text	Wortliste	" "$work/events" >"$work/box-changes"
    printf 'text\tWortliste\tinserted\t | \ntext\tWortliste\tinserted\tAst | Ast | \n' | cmp -s - "$work/box-changes" ||
        fail "the box's changes were not reported as they read: $(cat "$work/box-changes")"
    # The new page was told to a reader as it reads it: its text, and no document mark in it.
    grep -q "^text	Willkommen	inserted	.*Willkommen bei VELMO-Lautrino" "$work/events" ||
        fail "the help page's text was not reported inserted: $(grep "^text" "$work/events" | cut -c 1-200)"
    ! grep "^text	Willkommen	" "$work/events" | grep -q "<U+" ||
        fail "document marks reported in the help page's text: $(grep -o "<U+[0-9A-F]*>" "$work/events" | sort -u)"
    xdotool windowfocus "$help"
    wait_for 20 "the keyboard focus in the help window" has_focus "$help"
    xdotool key Escape
    wait_for 30 "the help window to close" is_gone "$help"
    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    answer_question n      # do not save
    wait_for 60 "the program to end" program_ended
    ;;
orca)
    # A known word and a misspelt one; Orca follows the caret word by word.
    type_keys "Baum Fahrad"
    wait_for 60 "the red line under Fahrad" has_red_in_box
    # How many utterances Orca has logged, and those after the first n of them, one a line.
    spoken() { grep -ac "SPEECH OUTPUT:" "$work/orca.debug"; }
    said_since() {
        grep -a "SPEECH OUTPUT:" "$work/orca.debug" | tail -n +$(($1 + 1)) | sed "s/^.*SPEECH OUTPUT: '//; s/' *{.*$//"
    }
    said_since_begins() { said_since "$1" | grep -q "^$2"; }
    # Presses the key $1 and waits for Orca to say something beginning with $2; sets before. Orca asks the program
    # about the words the caret left, so silence is first the program's fault when it no longer answers on the bus.
    # Otherwise, on a busy machine Orca can hang on a key it was told about too late ("left control" is said, then
    # nothing more): that ends the run with status 75, which the test's command answers with one more run on a
    # fresh Orca.
    read_after_key() {
        before=$(spoken)
        xdotool key "$1"
        deadline=$(($(date +%s) + 30))
        until said_since_begins "$before" "$2"; do
            if [ "$(date +%s)" -ge "$deadline" ]; then
                DBUS_SESSION_BUS_ADDRESS=$session_bus timeout 30 /usr/bin/python3 "$(dirname "$0")/atspi_box.py" \
                    "$program_pid" >"$work/box" 2>&1 && grep -q "^end	\[" "$work/box" ||
                    fail "the program does not answer on the accessibility bus after $1"
                echo "Orca fell silent after $1; what it said last:" >&2
                grep -a "SPEECH OUTPUT:" "$work/orca.debug" | tail -n 5 >&2
                exit 75
            fi
            sleep 0.1
        done
        # What it says of the word comes in one go; give the rest of it a moment.
        sleep 1
    }
    # The typed letters are echoed first, the last one included.
    wait_for 30 "Orca to echo the last typed letter" said_since_begins 0 d
    # Control is held as a hand holds it: Orca takes a move as one by word only while Control is down when it hears
    # of the move. From the end of the text, where Orca asks the program for the word the caret left.
    xdotool keydown Control_L
    read_after_key Left F
    said_since "$before" | grep -qx "misspelled" || fail "Orca did not say misspelled at Fahrad: $(said_since "$before")"
    said_since "$before" | grep -qx "Fahrad" || fail "Orca did not read the word Fahrad: $(said_since "$before")"
    # The control: at the known word it says no such thing.
    read_after_key Left B
    ! said_since "$before" | grep -q "misspelled" || fail "Orca said misspelled at Baum: $(said_since "$before")"
    said_since "$before" | grep -qx "Baum" || fail "Orca did not read the word Baum: $(said_since "$before")"
    xdotool keyup Control_L
    # One letter on, then by word to the next: Orca reads the word from the word boundaries the program gives.
    read_after_key Right a
    xdotool keydown Control_L
    read_after_key Right B
    said_since "$before" | grep -qx "Baum" || fail "Orca did not read the word Baum to the right: $(said_since "$before")"
    xdotool keyup Control_L
    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    answer_question n      # do not save the typed list
    wait_for 60 "the program to end" program_ended
    ;;
marks)
    # Lines 0-2 and 20-22 marked, 37 known words around them; the box shows about 16 lines.
    type_keys "Fahrad"
    for word in Ast Ast Haus Baum Hund Katze Maus Tisch Stuhl Fenster Garten Blume Sonne Mond Stern Wolke Regen \
        Schnee Wasser Feuer Fahrad Ast Ast Erde Luft Vogel Fisch Pferd Kuh Schaf Apfel Birne Brot Milch Butter \
        Zucker Salz Schule Tafel Kreide Buch Heft; do
        xdotool key Return
        type_keys "$word"
    done
    # The dictionary is loaded after the window is up: the lookups of the last lines are done once they show no
    # red line, and they never do, as their words are known.
    sleep 3
    wait_for 30 "the lines at the end drawn without marks" unmarked_box
    screenshot end
    xdotool key ctrl+Home
    wait_for 2 "the red line and the tint on the first lines after Ctrl+Home" marked_in_box
    screenshot home
    set -- $(red_in_box)
    locate_client
    [ "$3" -lt $((cy + 120 + 60)) ] || fail "the red line after Ctrl+Home is at $3, not on the first line"
    xdotool key Next
    wait_for 2 "the red line and the tint on the lines further down after PageDown" marked_in_box
    screenshot pagedown
    set -- $(red_in_box)
    [ "$3" -gt $((cy + 120 + 60)) ] || fail "the red line after PageDown is at $3, on the first line"
    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    answer_question n      # do not save the typed list
    wait_for 60 "the program to end" program_ended
    ;;
breaks)
    type_list
    # A CR X LF B, each byte the character's code plus one. The typed list is not saved.
    printf 'B\016Y\013C' >"$work/files/marken.kwl"
    click_button 456 212 # Datei öffnen...
    answer_question n
    use_file_dialog "$kwl_open_title" "$work/files/marken.kwl"
    wait_for 30 "the caption naming the opened file" caption_is "${file_caption_prefix}marken.kwl"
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
    type_list
    "$helper" close-window "$main" || fail "could not send the close request"
    answer_question n # No: the program stays
    window_named "$start_caption" >/dev/null || fail "the main window closed after No"

    # Asked again, the window must still be there to ask: a close wrongly accepted above fails here.
    "$helper" close-window "$main" || fail "could not send the second close request"
    answer_question Return # Yes: end the program
    answer_question Return # Yes: save the changes
    save_in_dialog "$work/files/liste.kwl"
    wait_for 60 "the program to end" program_ended
    [ "$(bytes_of "$work/files/liste.kwl" 2>/dev/null)" = "$list" ] ||
        fail "the list saved on closing holds $(bytes_of "$work/files/liste.kwl" 2>/dev/null), expected $list"
    ;;
escape)
    type_list
    click_button 456 164 # neue Datei
    close_question       # at "Sollen die Änderungen gespeichert werden?": nothing is discarded
    caption_is "$start_caption" || fail "closing the save question began a new list"

    click_button 456 540   # Programm beenden
    answer_question Return # Yes: end the program
    answer_question Escape # at the save question: the program stays
    caption_is "$start_caption" || fail "the caption changed after Escape at the save question"

    # The program is still there, with the whole list: saving it gives the typed bytes.
    click_button 456 268 # Datei speichern
    save_in_dialog "$work/files/liste.kwl"
    wait_for 30 "the saved file" test -s "$work/files/liste.kwl"
    [ "$(bytes_of "$work/files/liste.kwl")" = "$list" ] ||
        fail "the list saved after Escape holds $(bytes_of "$work/files/liste.kwl"), expected $list"

    click_button 456 540   # Programm beenden: nothing unsaved, so only the exit question
    answer_question Return # Yes
    wait_for 60 "the program to end" program_ended
    ;;
look)
    locate_client
    wait_for 30 "the eight buttons flat in RGB(247,185,66)" faces_flat
    # The disabled export button keeps its face and greys its caption: its darkest pixel is a mid grey, where
    # an enabled caption is black.
    set -- $("$helper" darkest $((cx + 393)) $((cy + 401)) 127 39)
    [ "$1" -ge 96 ] && [ "$1" -le 170 ] && [ "$2" -ge 96 ] && [ "$2" -le 170 ] && [ "$3" -ge 96 ] && [ "$3" -le 170 ] ||
        fail "the disabled button's caption is not grey: its darkest pixel is $*"
    set -- $("$helper" darkest $((cx + 393)) $((cy + 353)) 127 39)
    [ $(($1 + $2 + $3)) -lt 96 ] || fail "the enabled button's caption is not black: its darkest pixel is $*"

    # The notes frame: one flat RGB(251,254,137), its corners and the space between the notes included.
    frame_total=$((185 * 449))
    n=$(count $((cx + 576)) $((cy + 112)) 185 449 251 254 137)
    [ $((n * 100)) -ge $((frame_total * 70)) ] || fail "only $n of $frame_total pixels of the notes frame are RGB(251,254,137)"
    # Its top corners above the border, and inside the border all four corners.
    for corner in "0 0" "184 0" "3 12" "181 12" "3 444" "181 444"; do
        set -- $corner
        [ "$("$helper" pixel $((cx + 576 + $1)) $((cy + 112 + $2)))" = "251 254 137" ] ||
            fail "the notes frame at $1,$2 is not RGB(251,254,137)"
    done
    [ "$(count $((cx + 584)) $((cy + 166)) 169 6 251 254 137)" -eq $((169 * 6)) ] ||
        fail "the space between the first two notes is not flat"
    # The first note's text is there, and no line of the frame runs through it: no row of its rectangle has a
    # long stretch of other pixels, which a border or caption line would leave.
    [ "$(count $((cx + 584)) $((cy + 128)) 169 41 251 254 137)" -lt $((169 * 41 - 200)) ] ||
        fail "the first note shows no text"
    run=$("$helper" longest-run $((cx + 584)) $((cy + 128)) 169 41 251 254 137)
    [ "$run" -lt 60 ] || fail "a line of $run pixels runs through the first note's text"
    screenshot opened

    # Pressed, the face darkens; released, it is flat again (an empty list prints nothing).
    xdotool mousemove $((cx + 456)) $((cy + 476)) mousedown 1
    wait_for 20 "the pressed face of Datei drucken" pressed_face 456
    screenshot pressed
    xdotool mouseup 1
    wait_for 20 "the released face of Datei drucken" faces_flat

    # Tab from the box gives "neue Datei" the keyboard focus and its mark.
    xdotool windowfocus "$main"
    wait_for 20 "the keyboard focus in the main window" has_focus "$main"
    xdotool key Tab
    wait_for 20 "the focus mark on neue Datei" focus_marked 144
    screenshot focus
    xdotool key shift+Tab

    # A list of 1000 records: "1000 Datensätze" on one line, running on past the label's old width of 121 px.
    awk 'BEGIN { for (i = 1; i <= 1000; i++) printf "Wort%s", (i < 1000 ? "\r\n" : "") }' >"$work/files/lang.txt"
    click_button 456 372 # Import aus txt-Datei
    use_file_dialog "$txt_open_title" "$work/files/lang.txt"
    # Black text past x 513, where the old label ended, and none in the last pixels before the notes frame.
    count_runs_on() {
        set -- $("$helper" darkest $((cx + 513)) $((cy + 112)) 40 25)
        [ $(($1 + $2 + $3)) -lt 150 ] || return 1
        set -- $("$helper" darkest $((cx + 560)) $((cy + 112)) 9 25)
        [ $(($1 + $2 + $3)) -gt 600 ]
    }
    wait_for 30 "1000 Datensätze shown whole on one line" count_runs_on
    screenshot thousand

    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    answer_question n      # do not save the imported list
    wait_for 60 "the program to end" program_ended
    ;;
openbox)
    main_framed() {
        set -- $("$helper" frame "$main")
        [ "$1" != none ] && [ "$3" -gt 0 ]
    }
    wait_for 30 "the main window's frame with its title bar" main_framed
    set -- $("$helper" frame "$main")
    frame_left=$1 frame_right=$2 frame_top=$3 frame_bottom=$4
    set -- $("$helper" geometry "$main")
    fx=$(($1 - frame_left)) fy=$(($2 - frame_top))
    fw=$(($3 + frame_left + frame_right)) fh=$(($4 + frame_top + frame_bottom))
    [ $((2 * fx + fw - 1280)) -ge -1 ] && [ $((2 * fx + fw - 1280)) -le 1 ] &&
        [ $((2 * fy + fh - 1024)) -ge -1 ] && [ $((2 * fy + fh - 1024)) -le 1 ] ||
        fail "the main window with its frame ($fx,$fy ${fw}x$fh) is not centred on the 1280x1024 screen"
    locate_client
    wait_for 30 "the eight buttons flat in RGB(247,185,66)" faces_flat
    screenshot opened

    # openbox's close button, the right-most in its title bar: No keeps the program, Yes ends it.
    close_x=$((fx + fw - 11))
    close_y=$((fy + frame_top / 2))
    xdotool mousemove "$close_x" "$close_y" click 1
    answer_question n
    window_named "$start_caption" >/dev/null || fail "the main window closed after No"
    xdotool mousemove "$close_x" "$close_y" click 1
    answer_question Return
    wait_for 60 "the program to end" program_ended
    ;;
export)
    # The export never replaces the word list: saved as liste.kwl, then exported with Return in the export dialog
    # and "Ja" at its replace question, the list lands in the proposed liste.txt and liste.kwl keeps its bytes;
    # the same right after opening liste.kwl.
    exported="65 115 116 13 10 66 228 117 109 101 13 10"
    # The replace question carries the export dialog's title: the other window of that name.
    replace_question() {
        for id in $(windows); do
            [ "$id" != "$dialog" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$txt_export_title" ] &&
                echo "$id" && return 0
        done
        return 1
    }
    hurried_export() {
        printf 'alt\r\n' >"$work/files/liste.txt"
        click_button 456 420 # Export als txt-Datei
        wait_for 60 "the file dialog $txt_export_title" window_named "$txt_export_title"
        dialog=$(window_named "$txt_export_title")
        wait_for 20 "the keyboard focus in the export dialog" has_focus "$dialog"
        xdotool key Return
        wait_for 30 "the question whether to replace liste.txt" replace_question
        question=$(replace_question)
        wait_for 20 "the keyboard focus in the replace question" has_focus "$question"
        xdotool key j
        wait_for 30 "the export dialog to close" is_gone "$dialog"
        wait_for 30 "the list exported to liste.txt" bytes_are "$work/files/liste.txt" "$exported"
        [ "$(bytes_of "$work/files/liste.kwl")" = "$list" ] ||
            fail "the export after $1 changed liste.kwl to $(bytes_of "$work/files/liste.kwl")"
    }
    type_list
    click_button 456 268 # Datei speichern
    save_in_dialog "$work/files/liste.kwl"
    wait_for 30 "the saved file" bytes_are "$work/files/liste.kwl" "$list"
    hurried_export saving
    click_button 456 164 # neue Datei: nothing unsaved, so no question
    wait_for 30 "the caption of a new list" caption_is \
        "$new_list_caption"
    click_button 456 212 # Datei öffnen...
    use_file_dialog "$kwl_open_title" "$work/files/liste.kwl"
    wait_for 30 "the caption naming the opened file" caption_is "${file_caption_prefix}liste.kwl"
    hurried_export opening

    click_button 456 540   # Programm beenden: nothing unsaved, so only the exit question
    answer_question Return # Yes
    wait_for 60 "the program to end" program_ended
    ;;
wrap)
    # A record of 20 characters wraps after 18: the line that continues it carries the hook in the box's left
    # margin, beside the continued line; the record of 18 characters and the two of 10 carry none. Typed, a record
    # gets its hook with its 19th character and loses it with it.
    printf '\124\144\151\156\146\165\165\146\163\155\152\157\150\164\147\155\375\150\146\155\016\013' >"$work/files/lang.kwl"
    printf '\102\144\151\165\173\146\151\157\143\166\144\151\164\165\142\143\146\157\016\013' >>"$work/files/lang.kwl"
    printf '\107\142\151\163\163\142\145\170\146\150\016\013\110\142\163\165\146\157\173\142\166\157' >>"$work/files/lang.kwl"
    # Rows of a strip of the box (<width> <x> in the window) that hold ink, as bands "first last" from the top of
    # the box, one per line: in the margin anything but the white ground, in the text black (not the spelling
    # check's red).
    bands() {
        height=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\)$/\1/p')
        convert "$work/shot.png" -crop "$1x437+$2+$((height - 600 + 122))" +repage txt:- |
            awk -F'[,:() ]+' -v text="$3" 'NR > 1 && (text ? $3 + $4 + $5 < 300 && $3 < $4 + 80 : $3 + $4 + $5 < 600) {
                    ink[$2] = 1 }
                END { for (y = 0; y <= 437; y++) if (ink[y] && !ink[y - 1]) { first = y }
                      else if (!ink[y] && ink[y - 1]) print first, y - 1 }'
    }
    # Exactly <n> hooks in the 4 px margin left of the text, each from one line of text down into the next.
    hooks_are() {
        import -window "$main" "$work/shot.png" 2>/dev/null || return 1
        bands 4 65 0 >"$work/hooks"
        bands 250 70 1 >"$work/lines"
        [ "$(wc -l <"$work/hooks")" -eq "$1" ] || return 1
        while read -r top bottom; do
            awk -v top="$top" -v bottom="$bottom" '$1 <= top && top <= $2 { at = NR }
                $1 <= bottom && bottom <= $2 { to = NR } END { exit !(at && to == at + 1) }' "$work/lines" || return 1
        done <"$work/hooks"
    }
    click_button 456 212 # Datei öffnen...
    use_file_dialog "$kwl_open_title" "$work/files/lang.kwl"
    wait_for 30 "the caption naming the opened file" caption_is "${file_caption_prefix}lang.kwl"
    wait_for 30 "one hook in the margin" hooks_are 1
    screenshot opened
    xdotool windowfocus "$main"
    wait_for 20 "the keyboard focus in the main window" has_focus "$main"
    xdotool key ctrl+End Return
    type_keys "Weihnachtsgeschenke"
    wait_for 30 "a second hook beside the typed record" hooks_are 2
    screenshot typed
    xdotool key BackSpace
    wait_for 30 "the second hook gone with the 19th character" hooks_are 1

    click_button 456 540   # Programm beenden
    answer_question Return # Yes: end the program
    answer_question n      # do not save
    wait_for 60 "the program to end" program_ended
    ;;
dark)
    # The contrast ratio of the lightest and the darkest pixel in a rectangle of the screen, as WCAG defines it
    # from their relative luminance; a rectangle holding a text and its background gives the text's contrast.
    contrast() { # <x> <y> <w> <h>
        convert "$work/dark.png" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- | awk -F'[(),]' '
            function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
            /^[0-9]/ {
                l = 0.2126 * lin($3) + 0.7152 * lin($4) + 0.0722 * lin($5)
                if (n++ == 0 || l < lo) lo = l
                if (n == 1 || l > hi) hi = l
            }
            END { if (n == 0) exit 1; printf "%.2f\n", (hi + 0.05) / (lo + 0.05) }'
    }
    # check_contrast <what> <x> <y> <w> <h>, in the client area's coordinates.
    check_contrast() {
        ratio=$(contrast $((cx + $2)) $((cy + $3)) "$4" "$5") || fail "could not read the pixels of $1"
        echo "contrast of $1: $ratio:1"
        awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || fail "$1 has a contrast of only $ratio:1"
    }
    # The screen once the two typed records show in the box, in whatever colours.
    box_shows_list() {
        import -window root "$work/dark.png" 2>/dev/null || return 1
        awk -v r="$(contrast $((cx + 68)) $((cy + 156)) 200 26)" 'BEGIN { exit !(r >= 1.5) }'
    }
    locate_client
    wait_for 30 "the eight buttons flat in RGB(247,185,66)" faces_flat
    type_keys "Ast"
    xdotool key Return
    type_keys "Baum"
    wait_for 30 "the second record in the box" box_shows_list
    screenshot opened

    # The palette is dark: the menu bar above the client area is drawn dark, so the checks below mean something.
    set -- $("$helper" pixel $((cx + 700)) $((cy - 5)))
    [ $(($1 + $2 + $3)) -lt 300 ] || fail "the menu bar is $* under the dark colour scheme: the palette is not dark"

    check_contrast "the first note" 584 128 169 41
    check_contrast "the notes frame's caption" 586 112 60 9
    check_contrast "the count label" 392 112 120 25
    check_contrast "the length note" 104 104 200 14
    check_contrast "the caption of Datei speichern" 396 252 121 33
    check_contrast "the word list" 68 124 200 60

    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    answer_question n      # do not save
    wait_for 60 "the program to end" program_ended
    ;;
boxkeys)
    # The keys the box's context menu names do what the menu does, and Ctrl+Z, which it no longer names, does
    # nothing: Shift+Delete cuts, Shift+Insert pastes, Ctrl+Insert copies.
    type_list
    locate_client
    xdotool mousemove $((cx + 150)) $((cy + 200)) click 3
    wait_for 30 "the context menu" context_menu_open
    screenshot menu
    xdotool key Escape
    xdotool windowfocus "$main"
    wait_for 20 "the keyboard focus in the main window" has_focus "$main"
    xdotool key ctrl+End shift+Home shift+Delete ctrl+z shift+Insert shift+Insert
    xdotool key shift+Home ctrl+Insert End Return shift+Insert
    click_button 456 268 # Datei speichern
    save_in_dialog "$work/files/liste.kwl"
    word="67 229 118 110 102"
    expected="66 116 117 14 11 $word $word 14 11 $word $word"
    wait_for 30 "the list edited with the menu's keys" bytes_are "$work/files/liste.kwl" "$expected"
    click_button 456 540   # Programm beenden: nothing unsaved, so only the exit question
    answer_question Return # Yes
    wait_for 60 "the program to end" program_ended
    ;;
helpplace)
    # The help window opens centred over the main window (no window manager here, so no frames).
    xdotool windowfocus "$main"
    wait_for 20 "the keyboard focus in the main window" has_focus "$main"
    xdotool key F1
    wait_for 60 "the help window at the welcome page" window_named "VELMO-Lautrino – Hilfe – Willkommen"
    help=$(window_named "VELMO-Lautrino – Hilfe – Willkommen")
    set -- $("$helper" geometry "$main")
    mx=$(($1 * 2 + $3)) my=$(($2 * 2 + $4))
    set -- $("$helper" geometry "$help")
    hx=$(($1 * 2 + $3)) hy=$(($2 * 2 + $4))
    [ $((hx - mx)) -ge -2 ] && [ $((hx - mx)) -le 2 ] && [ $((hy - my)) -ge -2 ] && [ $((hy - my)) -le 2 ] ||
        fail "the help window at $* is not centred over the main window at $("$helper" geometry "$main")"
    screenshot help
    xdotool windowfocus "$help"
    wait_for 20 "the keyboard focus in the help window" has_focus "$help"
    xdotool key Escape
    wait_for 30 "the help window to close" is_gone "$help"
    click_button 456 540   # Programm beenden
    answer_question Return # Yes: end the program
    wait_for 60 "the program to end" program_ended
    ;;
helpkeys)
    # F1 with Shift or Ctrl is the window's own key, whichever control has the focus: it opens the help at the
    # exercise's course, and the box types nothing for it, so the saved list is what was typed.
    type_list
    for keys in shift+F1 "Tab ctrl+F1"; do
        xdotool windowfocus "$main"
        wait_for 20 "the keyboard focus in the main window" has_focus "$main"
        xdotool key $keys
        wait_for 60 "the help window at the exercise's course after $keys" \
            window_named "VELMO-Lautrino – Hilfe – Übungsablauf"
        help=$(window_named "VELMO-Lautrino – Hilfe – Übungsablauf")
        screenshot help
        xdotool windowfocus "$help"
        wait_for 20 "the keyboard focus in the help window" has_focus "$help"
        xdotool key Escape
        wait_for 30 "the help window to close" is_gone "$help"
    done
    click_button 456 268 # Datei speichern
    save_in_dialog "$work/files/liste.kwl"
    wait_for 30 "the typed list saved" bytes_are "$work/files/liste.kwl" "$list"
    click_button 456 540   # Programm beenden: nothing unsaved, so only the exit question
    answer_question Return # Yes
    wait_for 60 "the program to end" program_ended
    ;;
drop)
    type_list
    # H u n d CR LF K a t z e, each byte the character's code plus one.
    printf 'Ivoe\016\013Lbu{f' >"$work/files/gezogen.kwl"
    "$(dirname "$helper")/drag_source" "$work/files/gezogen.kwl" >"$work/drag.log" 2>&1 &
    drag_pid=$!
    source_window() {
        xdotool search --onlyvisible --pid "$drag_pid" --name Ziehquelle 2>/dev/null | head -n 1 | grep .
    }
    wait_for 30 "the drag source window" source_window
    locate_client
    # Press in the source, move over the box in steps, as a hand does, and let go there.
    xdotool mousemove 100 80 mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((100 + step * (cx + 200 - 100) / 8)) $((80 + step * (cy + 300 - 80) / 8))
        sleep 0.1
    done
    sleep 0.3
    xdotool mouseup 1
    answer_question n # the typed list is not saved
    wait_for 30 "the caption naming the dropped file" caption_is "${file_caption_prefix}gezogen.kwl"
    wait_for 30 "the dropped list drawn in the box" ink_wider_than 40 dropped
    screenshot dropped
    kill "$drag_pid" 2>/dev/null
    wait "$drag_pid" 2>/dev/null
    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    wait_for 60 "the program to end" program_ended
    ;;
desktop)
    # Qt names the X window class after the executable; the desktop entry's StartupWMClass must be the same.
    class=$(xprop -id "$main" WM_CLASS) || fail "could not read WM_CLASS"
    [ "$class" = 'WM_CLASS(STRING) = "velmo-eingabe", "velmo-eingabe"' ] || fail "window class: $class"
    # xprop prints a property only up to a length it is told, and the icons take about 350,000 bytes.
    sizes=$(xprop -len 1000000 -id "$main" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | sort -n | tr '\n' ' ')
    [ "$sizes" = "16 32 48 64 128 256 " ] || fail "the window's icon comes in the sizes '$sizes', expected 16 to 256"

    click_button 456 540 # Programm beenden
    answer_question Return # Yes: end the program
    wait_for 60 "the program to end" program_ended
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
