"""Prints what a reader gets of the word-list box through the accessibility bus. Usage: atspi_box.py <pid> <word>...
One line "description<TAB>..." (line breaks as " | "), then for each word, at its first character in the box:
"attributes<TAB>word<TAB>name:value;..." (sorted, empty for none) and "line<TAB>word<TAB>the line's text".
Exit status 1 when the program or its box is not on the bus."""
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


warnings.simplefilter("ignore", DeprecationWarning)


def find_box(node, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if node.get_name() == "Wortliste" and node.get_text_iface() is not None:
            return node
        count = node.get_child_count()
    except GLib.Error:
        return None
    for i in range(count):
        found = find_box(node.get_child_at_index(i), depth + 1)
        if found is not None:
            return found
    return None


def main():
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    box = None
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                box = find_box(app)
        except GLib.Error:
            continue
    if box is None:
        return 1
    out = ["description\t" + (box.get_description() or "").replace("\n", " | ")]
    text = box.get_text_iface()
    content = text.get_text(0, text.get_character_count())
    for word in sys.argv[2:]:
        offset = content.find(word)
        if offset < 0:
            out.append("missing\t" + word)
            continue
        attributes, _start, _end = text.get_attribute_run(offset, False)
        pairs = sorted("%s:%s" % (k, v) for k, v in (attributes or {}).items())
        out.append("attributes\t%s\t%s" % (word, ";".join(pairs)))
        # Qt answers the boundary form of the question, not the granularity one.
        line = text.get_text_at_offset(offset, Atspi.TextBoundaryType.LINE_START)
        out.append("line\t%s\t%s" % (word, (line.content or "").rstrip("\n")))
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
