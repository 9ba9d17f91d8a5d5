#!/usr/bin/env python3
"""Turns a UTF-8 C++ header into one whose string literals hold Shift-JIS.

The program keeps every text in Shift-JIS (CP932), the code page of its data
files, because byte lengths drive its layout. Its Japanese texts are written
readably in UTF-8 and converted here at build time: every non-ASCII character
inside a string or character literal becomes \\x escapes of its CP932 bytes
(a trail byte 0x5C would otherwise read as a backslash escape). Code and
comments are copied unchanged.

usage: sjis_literals.py INPUT OUTPUT
"""
import sys

HEX = set("0123456789abcdefABCDEF")


def convert(text: str) -> str:
    out = []
    i = 0
    n = len(text)
    in_literal = None  # the quote character while inside a literal
    escaped_last = False  # the literal's last output was a \x escape
    while i < n:
        c = text[i]
        if in_literal is None:
            if text.startswith("//", i):
                end = text.find("\n", i)
                end = n if end < 0 else end
                out.append(text[i:end])
                i = end
                continue
            if text.startswith("/*", i):
                end = text.find("*/", i + 2)
                end = n if end < 0 else end + 2
                out.append(text[i:end])
                i = end
                continue
            if c in "\"'":
                in_literal = c
                escaped_last = False
            out.append(c)
            i += 1
            continue
        # Inside a literal.
        if c == "\\":
            out.append(text[i:i + 2])
            i += 2
            escaped_last = False
            continue
        if c == in_literal:
            in_literal = None
            out.append(c)
            i += 1
            continue
        if ord(c) < 0x80:
            # A hex digit right after a \x escape would join the escape.
            if escaped_last and c in HEX:
                out.append('""')
            out.append(c)
            escaped_last = False
            i += 1
            continue
        try:
            encoded = c.encode("cp932")
        except UnicodeEncodeError:
            sys.exit(f"{c!r} (U+{ord(c):04X}) has no Shift-JIS form")
        out.append("".join(f"\\x{b:02X}" for b in encoded))
        escaped_last = True
        i += 1
    return "".join(out)


def main() -> None:
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    result = "// Generated from " + sys.argv[1].rsplit("/", 1)[-1] + " at build time: edit that file.\n" + convert(text)
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as f:
        f.write(result)


if __name__ == "__main__":
    main()
