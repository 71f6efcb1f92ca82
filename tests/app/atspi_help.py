"""Prints what a reader gets of the help page through the accessibility bus. Usage: atspi_help.py <pid>
Lines "role<TAB>...", "name<TAB>...", "marks<TAB>n" (characters a reader must never get: U+FDD0-U+FDEF, U+FFFC,
U+FFFE, U+FFFF, U+2028, U+2029), "items<TAB>n" (lines that begin with a list marker) and "text<TAB>..." (line breaks
as " | ", tabs as " ; "). Exit status 1 when the program or its help page is not on the bus."""
import sys
import warnings

warnings.simplefilter("ignore", DeprecationWarning)

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402


def has_text(node):
    try:
        node.queryText()
        return True
    except NotImplementedError:
        return False


def find_page(node, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if node.getRole() == pyatspi.ROLE_DOCUMENT_FRAME and has_text(node):
            return node
        count = node.childCount
    except GLib.Error:
        return None
    for i in range(count):
        found = find_page(node.getChildAtIndex(i), depth + 1)
        if found is not None:
            return found
    return None


def is_mark(c):
    u = ord(c)
    return 0xFDD0 <= u <= 0xFDEF or u in (0xFFFC, 0xFFFE, 0xFFFF, 0x2028, 0x2029)


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    page = None
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                page = find_page(app)
        except GLib.Error:
            continue
    if page is None:
        return 1
    text = page.queryText()
    content = text.getText(0, text.characterCount)
    lines = content.split("\n")
    out = [
        "role\t" + page.getRoleName(),
        "name\t" + (page.name or ""),
        "marks\t%d" % sum(1 for c in content if is_mark(c)),
        "items\t%d" % sum(1 for line in lines if line.startswith("• ") or line.split(" ")[0][:-1].isdigit()),
        "text\t" + content.replace("\n", " | ").replace("\t", " ; "),
    ]
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
