"""Prints what a program shows through the accessibility bus: one line per object of its windows, the role and
the name, indented by depth. Usage: atspi_texts.py <pid>. Exit status 1 when no application with that pid is on
the bus."""
import sys

# First: it quiets pyatspi's deprecation warnings before pyatspi is imported.
from atspi_common import program_apps
from gi.repository import GLib


def walk(node, depth, out):
    if node is None or depth > 40:
        return
    try:
        out.append("%s%s\t%s" % ("  " * depth, node.getRoleName(), node.name or ""))
        count = node.childCount
    except GLib.Error:
        return
    for i in range(count):
        walk(node.getChildAtIndex(i), depth + 1, out)


def main():
    for app in program_apps(int(sys.argv[1])):
        out = []
        walk(app, 0, out)
        print("\n".join(out))
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
