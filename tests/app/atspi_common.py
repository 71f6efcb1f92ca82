"""What the accessibility-bus scripts share: finding the program's objects and the characters no reader may get."""
import warnings

warnings.simplefilter("ignore", DeprecationWarning)

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

# The non-characters, the object replacement character and the line and paragraph separators.
MARKS = set(range(0xFDD0, 0xFDF0)) | {0xFFFC, 0xFFFE, 0xFFFF, 0x2028, 0x2029}


def is_mark(c):
    return ord(c) in MARKS


def shown(text):
    """The text with each mark as <U+XXXX> and line breaks as " | "."""
    return "".join("<U+%04X>" % ord(c) if is_mark(c) else c for c in text).replace("\n", " | ")


def has_text(node):
    try:
        node.queryText()
        return True
    except NotImplementedError:
        return False


def program_apps(pid):
    """The program's application objects on the bus."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                yield app
        except GLib.Error:
            continue


def find(node, wanted, depth=0):
    """The first object below node (itself included) for which wanted(object) holds, or None."""
    if node is None or depth > 40:
        return None
    try:
        if wanted(node):
            return node
        count = node.childCount
    except GLib.Error:
        return None
    for i in range(count):
        found = find(node.getChildAtIndex(i), wanted, depth + 1)
        if found is not None:
            return found
    return None


def find_in_program(pid, wanted):
    for app in program_apps(pid):
        found = find(app, wanted)
        if found is not None:
            return found
    return None
