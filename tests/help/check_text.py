"""Checks the German of help pages as a reader meets it: every word passes the program's own spelling check (the
word tool velmo-rechtschreibung), no word follows itself, and every character is one the help font draws.

Usage: check_text.py --tool <velmo-rechtschreibung> --allow <word list> [--font <family>]... [--expect-fault <text>]
                     <page.htm>...
The text is what the viewer shows and reads out: the body, the pictures' alt texts and the titles. Words marked on
the page as examples of wrong spelling (class "falsch") or as letters, parts of words and file names (class "buchstaben"), and
single letters, which the pages name as letters, are not looked up. A word doubled counts as written the same:
"Sie sie" is good German. With --expect-fault the run succeeds only if it finds exactly that one fault: a control that the
check can fail."""
import argparse
import html.parser
import re
import subprocess
import sys

SKIPPED_CLASSES = {"falsch", "buchstaben"}
WORD = re.compile(r"[^\W\d_]+")


class PageText(html.parser.HTMLParser):
    """The page's text in reading order, without what lies inside <head> (but with its title) or a skipped class."""

    VOID = {"br", "img", "meta", "link", "hr", "input", "area", "base", "col", "wbr"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.skipped = []  # every word skipped for its class, in order
        self.stack = []  # (tag, skipping) for open elements

    def skipping(self):
        return any(skip for _, skip in self.stack)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag in ("img", "area") and attrs.get("alt"):
            self.parts.append(" " + attrs["alt"] + " ")
        if attrs.get("title"):
            self.parts.append(" " + attrs["title"] + " ")
        if tag in self.VOID:
            if tag == "br":
                self.parts.append(" ")
            return
        classes = set((attrs.get("class") or "").split())
        self.stack.append((tag, bool(classes & SKIPPED_CLASSES)))

    def handle_endtag(self, tag):
        while self.stack:
            open_tag, _ = self.stack.pop()
            if open_tag == tag:
                break
        if tag in ("p", "li", "td", "th", "h1", "h2", "h3", "title", "tr", "table", "ul", "ol", "div"):
            self.parts.append("\n")

    def handle_data(self, data):
        if any(tag in ("style", "script") for tag, _ in self.stack):
            return
        head = any(tag == "head" for tag, _ in self.stack)
        if head and not (self.stack and self.stack[-1][0] == "title"):
            return
        if self.skipping():
            self.skipped.append(data)
            self.parts.append(" ")
            return
        self.parts.append(data)

    def text(self):
        return "".join(self.parts)


def font_characters(family):
    """The characters the font of this family draws, as fontconfig finds it; None if that family is missing."""
    found = subprocess.run(["fc-match", "--format=%{family}\n%{file}", family], capture_output=True, text=True)
    lines = found.stdout.split("\n")
    if found.returncode != 0 or len(lines) < 2 or family not in lines[0].split(","):
        return None
    query = subprocess.run(["fc-query", "--format=%{charset}", lines[1]], capture_output=True, text=True, check=True)
    characters = set()
    for piece in query.stdout.split():
        first, _, last = piece.partition("-")
        for code in range(int(first, 16), int(last or first, 16) + 1):
            characters.add(chr(code))
    return characters


def spelling(tool, words):
    """The words the word tool does not know."""
    done = subprocess.run([tool], input="".join(w + "\n" for w in words), capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit("the word tool failed (%d): %s" % (done.returncode, done.stderr.strip()))
    unknown = []
    for line in done.stdout.splitlines():
        fields = line.split("\t")
        if len(fields) >= 2 and fields[1] == "unbekannt":
            unknown.append(fields[0])
    return unknown


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--allow", required=True)
    parser.add_argument("--font", action="append", default=[])
    parser.add_argument("--expect-fault")
    parser.add_argument("pages", nargs="+")
    args = parser.parse_args()

    with open(args.allow, encoding="utf-8") as f:
        allowed = {line.strip() for line in f if line.strip() and not line.startswith("#")}

    fonts = {}
    for family in args.font or ["Liberation Sans"]:
        fonts[family] = font_characters(family)
        if fonts[family] is None:
            sys.exit("the help font %s is not installed (Debian package fonts-liberation)" % family)

    faults = []
    words = {}
    for page in args.pages:
        reader = PageText()
        with open(page, encoding="utf-8") as f:
            reader.feed(f.read())
        reader.close()
        text = reader.text()
        for ch in sorted(set(text) - {"\n", "\t"}):
            lacking = [family for family, characters in fonts.items() if ch not in characters]
            if lacking:
                faults.append("%s: in %s nicht darstellbar: U+%04X %s" % (page, ", ".join(lacking), ord(ch), ch))
        for paragraph in text.split("\n"):
            previous = None
            for match in re.finditer(r"\S+", paragraph):
                token = match.group(0)
                bare = token.strip(".,;:!?()„“\"'–-")
                if WORD.search(bare) and bare == previous:
                    faults.append("%s: doppelt: %s %s" % (page, bare, bare))
                previous = bare if token == token.strip(".,;:!?()") else None
        for word in WORD.findall(text):
            if len(word) > 1:
                words.setdefault(word, page)

    unknown = set(spelling(args.tool, sorted(words)))
    for word in sorted(unknown - allowed):
        faults.append("%s: unbekannt: %s" % (words[word], word))
    if args.expect_fault is None:
        # The list stays short: what no page needs any more goes.
        for word in sorted(allowed - unknown):
            faults.append("%s: erlaubt, aber nicht gebraucht: %s" % (args.allow, word))

    for fault in faults:
        print(fault)
    if args.expect_fault is not None:
        found = [f for f in faults if f.endswith(args.expect_fault)]
        if len(faults) != 1 or not found:
            print("expected exactly the fault '%s', found %d faults" % (args.expect_fault, len(faults)))
            return 1
        print("the control fault was found")
        return 0
    if faults:
        print("%d faults in %d pages" % (len(faults), len(args.pages)))
        return 1
    print("%d pages, %d different words, all known" % (len(args.pages), len(words)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
