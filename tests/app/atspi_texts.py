"""Prints what a program shows through the accessibility bus: one line per object of its windows, the role and
the name, indented by depth. Usage: atspi_texts.py <pid>. Exit status 1 when no application with that pid is on
the bus."""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def walk(node, depth, out):
    if node is None or depth > 40:
        return
    try:
        out.append("%s%s\t%s" % ("  " * depth, node.get_role_name(), node.get_name() or ""))
        count = node.get_child_count()
    except GLib.Error:
        return
    for i in range(count):
        walk(node.get_child_at_index(i), depth + 1, out)


def main():
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except GLib.Error:
            continue
        out = []
        walk(app, 0, out)
        print("\n".join(out))
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
