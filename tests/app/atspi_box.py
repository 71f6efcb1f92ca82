"""Prints what a reader gets of the word-list box through the accessibility bus. Usage: atspi_box.py <pid> <word>...
One line "description<TAB>..." (line breaks as " | "), then for each word, at its first character in the box:
"attributes<TAB>word<TAB>name:value;..." (sorted, empty for none), "line<TAB>word<TAB>the line's text" and
"word<TAB>word<TAB>[the text at its middle letter by word]"; last "end<TAB>[the text at the end of the box's text by
word]" (for both, line breaks as \n), or "end<TAB>no answer" when the program does not answer.
Exit status 1 when the program or its box is not on the bus."""
import sys

# First: it quiets pyatspi's deprecation warnings before pyatspi is imported.
from atspi_common import find_in_program, has_text
import pyatspi
from gi.repository import GLib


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
        # Orca asks by word start only; Qt gives the same answer for word end.
        found, _start, _end = text.getTextAtOffset(offset + len(word) // 2, pyatspi.TEXT_BOUNDARY_WORD_START)
        out.append("word\t%s\t[%s]" % (word, (found or "").replace("\n", "\\n")))
    # Where the caret stands after typing, and where Orca asks for the word it left.
    try:
        found, _start, _end = text.getTextAtOffset(text.characterCount, pyatspi.TEXT_BOUNDARY_WORD_START)
        out.append("end\t[%s]" % (found or "").replace("\n", "\\n"))
    except GLib.Error:
        out.append("end\tno answer")
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
