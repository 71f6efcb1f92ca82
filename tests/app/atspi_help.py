"""Prints what a reader gets of the help page through the accessibility bus. Usage: atspi_help.py <pid>
Lines "role<TAB>...", "name<TAB>...", "marks<TAB>n" (characters a reader must never get: U+FDD0-U+FDEF, U+FFFC,
U+FFFE, U+FFFF, U+2028, U+2029), "items<TAB>n" (lines that begin with a list marker) and "text<TAB>..." (line breaks
as " | ", tabs as " ; "). Exit status 1 when the program or its help page is not on the bus."""
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


warnings.simplefilter("ignore", DeprecationWarning)


def find_page(node, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if node.get_role() == Atspi.Role.DOCUMENT_FRAME and node.get_text_iface() is not None:
            return node
        count = node.get_child_count()
    except GLib.Error:
        return None
    for i in range(count):
        found = find_page(node.get_child_at_index(i), depth + 1)
        if found is not None:
            return found
    return None


def is_mark(c):
    u = ord(c)
    return 0xFDD0 <= u <= 0xFDEF or u in (0xFFFC, 0xFFFE, 0xFFFF, 0x2028, 0x2029)


def main():
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    page = None
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                page = find_page(app)
        except GLib.Error:
            continue
    if page is None:
        return 1
    text = page.get_text_iface()
    content = text.get_text(0, text.get_character_count())
    lines = content.split("\n")
    out = [
        "role\t" + page.get_role_name(),
        "name\t" + (page.get_name() or ""),
        "marks\t%d" % sum(1 for c in content if is_mark(c)),
        "items\t%d" % sum(1 for line in lines if line.startswith("• ") or line.split(" ")[0][:-1].isdigit()),
        "text\t" + content.replace("\n", " | ").replace("\t", " ; "),
    ]
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
