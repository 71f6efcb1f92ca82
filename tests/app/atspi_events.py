"""Listens on the accessibility bus for what the program tells a reader as it changes, with pyatspi.
Usage: atspi_events.py <pid> <stop file>
Prints "ready" once it listens, then one line per event from the program:
"description<TAB>name<TAB>the description it has now" (line breaks as " | ") for a changed description, and
"text<TAB>name<TAB>inserted<TAB>the inserted text, each non-character as <U+XXXX>" for text inserted into an object.
Ends when the stop file exists, or after two minutes (exit status 1)."""
import os
import sys

# First: it quiets pyatspi's deprecation warnings before pyatspi is imported.
from atspi_common import shown
import pyatspi
from gi.repository import GLib


def main():
    pid = int(sys.argv[1])
    stop_file = sys.argv[2]
    outcome = {"status": 1}

    def from_program(event):
        try:
            return event.source is not None and event.source.get_process_id() == pid
        except GLib.Error:
            return False

    def on_description(event):
        if not from_program(event):
            return
        try:
            line = "description\t%s\t%s" % (event.source.name, shown(event.source.description or ""))
        except GLib.Error:
            return
        print(line, flush=True)

    def on_text(event):
        if not from_program(event) or not event.type.startswith("object:text-changed:insert"):
            return
        try:
            name = event.source.name
        except GLib.Error:
            name = ""
        print("text\t%s\tinserted\t%s" % (name, shown(str(event.any_data or ""))), flush=True)

    def poll():
        if os.path.exists(stop_file):
            outcome["status"] = 0
            pyatspi.Registry.stop()
            return False
        return True

    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
    pyatspi.Registry.registerEventListener(on_text, "object:text-changed")
    GLib.timeout_add(100, poll)
    GLib.timeout_add_seconds(120, pyatspi.Registry.stop)
    print("ready", flush=True)
    pyatspi.Registry.start()
    return outcome["status"]


if __name__ == "__main__":
    sys.exit(main())
