#!/usr/bin/env python3
"""Finds connects without a context object.

QObject::connect(sender, signal, functor) with a lambda or a free function has no receiver:
the functor outlives whatever it captured, and it runs on the sender's thread. Every connect
to a functor here names a context object, connect(sender, signal, context, functor).
Qt 6.4 has no compile-time switch for this (QT_NO_CONTEXTLESS_CONNECT came with 6.7), so the
sources are read: a connect call with three arguments whose third is not a pointer to a
member function is reported, as FILE:LINE. Exit 1 when there is one.

usage: scripts/check-connects.py [FOLDER...]   (default: src tests bench)
"""
import pathlib
import re
import sys


def strip(text):
    """Blanks comments and string literals, keeping the line breaks."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def arguments(text, start):
    """The top-level arguments of the call whose '(' is at start, or None."""
    depth, args, begin = 0, [], start + 1
    for k in range(start, len(text)):
        ch = text[k]
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
            if depth == 0:
                args.append(text[begin:k])
                return args
        elif ch == "," and depth == 1:
            args.append(text[begin:k])
            begin = k + 1
    return None


CALL = re.compile(r"(?<![\w.>:])(?:QObject::)?connect\s*\(")
MEMBER = re.compile(r"^&\s*[\w:]+::\w+$")


def check(path):
    text = strip(path.read_text(encoding="utf-8", errors="replace"))
    found = []
    for m in CALL.finditer(text):
        args = arguments(text, m.end() - 1)
        if args is None or len(args) != 3:
            continue
        third = " ".join(args[2].split())
        if not MEMBER.match(third):
            found.append(text.count("\n", 0, m.start()) + 1)
    return found


def main(argv):
    root = pathlib.Path(__file__).resolve().parent.parent
    folders = argv[1:] or ["src", "tests", "bench"]
    bad = 0
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            for line in check(path):
                print(f"{path.relative_to(root)}:{line}: connect without a context object")
                bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
