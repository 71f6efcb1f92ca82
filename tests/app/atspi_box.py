"""Prints what a reader gets of the word-list box through the accessibility bus. Usage: atspi_box.py <pid> <word>...
One line "description<TAB>..." (line breaks as " | "), then for each word, at its first character in the box:
"attributes<TAB>word<TAB>name:value;..." (sorted, empty for none) and "line<TAB>word<TAB>the line's text".
Exit status 1 when the program or its box is not on the bus."""
import sys

# First: it quiets pyatspi's deprecation warnings before pyatspi is imported.
from atspi_common import find_in_program, has_text
import pyatspi


def main():
    pid = int(sys.argv[1])
    box = find_in_program(pid, lambda node: node.name == "Wortliste" and has_text(node))
    if box is None:
        return 1
    out = ["description\t" + (box.description or "").replace("\n", " | ")]
    text = box.queryText()
    content = text.getText(0, text.characterCount)
    for word in sys.argv[2:]:
        offset = content.find(word)
        if offset < 0:
            out.append("missing\t" + word)
            continue
        attributes, _start, _end = text.getAttributeRun(offset, False)
        pairs = sorted(attributes or [])
        out.append("attributes\t%s\t%s" % (word, ";".join(pairs)))
        # Qt answers the boundary form of the question, not the granularity one.
        line, _start, _end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        out.append("line\t%s\t%s" % (word, (line or "").rstrip("\n")))
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
