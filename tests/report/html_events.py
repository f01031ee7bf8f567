#!/usr/bin/python3
"""Reads an HTML file with Python's own parser and prints what it saw, one event a
line: "S tag name=value ..." for a start tag (attributes in written order), "E tag" for
an end tag and "D text" for non-blank text, entities decoded. Checks on the way that
every element other than br, hr and img is closed, in order, and that those never
are; on a fault prints "ERROR ..." and exits with 1. With --names before the file, start
tags give their attribute names only ("S tag name ..."), to compare a report's shape.
With --keep-going as well, the faults follow the events as "ERROR ..." lines and the exit
status is 0, so that two reports with the same faults compare alike."""
import sys
from html.parser import HTMLParser

VOID = {"br", "hr", "img"}


class Events(HTMLParser):
    def __init__(self, names_only=False):
        super().__init__(convert_charrefs=True)
        self.names_only = names_only
        self.stack = []
        self.lines = []
        self.errors = []

    def handle_starttag(self, tag, attrs):
        if self.names_only:
            parts = ["S", tag] + [k for k, _ in attrs]
        else:
            parts = ["S", tag] + [f"{k}={'' if v is None else v}" for k, v in attrs]
        self.lines.append(" ".join(parts))
        if tag not in VOID:
            self.stack.append((tag, self.getpos()))

    def handle_startendtag(self, tag, attrs):
        self.errors.append(f"self-closing {tag} at {self.getpos()}")

    def handle_endtag(self, tag):
        self.lines.append(f"E {tag}")
        if tag in VOID:
            self.errors.append(f"end tag of void {tag} at {self.getpos()}")
            return
        if not self.stack:
            self.errors.append(f"</{tag}> with nothing open at {self.getpos()}")
            return
        top, where = self.stack.pop()
        if top != tag:
            self.errors.append(f"</{tag}> at {self.getpos()} closes <{top}> of {where}")

    def handle_data(self, data):
        if data.strip(" \t\r\n"):
            self.lines.append("D " + data.replace("\n", "\\n"))


def main():
    names_only = "--names" in sys.argv[1:-1]
    keep_going = "--keep-going" in sys.argv[1:-1]
    parser = Events(names_only)
    with open(sys.argv[-1], encoding="utf-8") as f:
        parser.feed(f.read())
    parser.close()
    for tag, where in parser.stack:
        parser.errors.append(f"<{tag}> of {where} never closed")
    if parser.errors and keep_going:
        parser.lines += ["ERROR " + e for e in parser.errors]
    elif parser.errors:
        for e in parser.errors:
            print("ERROR " + e)
        return 1
    sys.stdout.write("\n".join(parser.lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
