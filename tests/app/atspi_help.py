"""Prints what a reader gets of the help page through the accessibility bus. Usage: atspi_help.py <pid>
Lines "role<TAB>...", "name<TAB>...", "marks<TAB>n" (characters a reader must never get: U+FDD0-U+FDEF, U+FFFC,
U+FFFE, U+FFFF, U+2028, U+2029), "items<TAB>n" (lines that begin with a list marker) and "text<TAB>..." (line breaks
as " | ", tabs as " ; "), last "end<TAB>[the text at the end by word]" or "end<TAB>no answer" when the program does not
answer. Exit status 1 when the program or its help page is not on the bus."""
import sys

# First: it quiets pyatspi's deprecation warnings before pyatspi is imported.
from atspi_common import find_in_program, has_text, is_mark
import pyatspi
from gi.repository import GLib


def main():
    pid = int(sys.argv[1])
    page = find_in_program(pid, lambda node: node.getRole() == pyatspi.ROLE_DOCUMENT_FRAME and has_text(node))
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
    # Where a reader's caret stands after reading to the end.
    try:
        found, _start, _end = text.getTextAtOffset(text.characterCount, pyatspi.TEXT_BOUNDARY_WORD_START)
        out.append("end\t[%s]" % (found or "").replace("\n", "\\n"))
    except GLib.Error:
        out.append("end\tno answer")
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
