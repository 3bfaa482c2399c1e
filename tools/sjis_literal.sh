#!/usr/bin/env bash
# Prints a C string literal holding the CP932 bytes of the UTF-8 text given
# (escapes such as \n and \a in the text are kept as written).
set -euo pipefail
printf '%s' "$1" | iconv -f UTF-8 -t CP932 | python3 -c '
import sys
data = sys.stdin.buffer.read()
out, hexrun, i = [], False, 0
while i < len(data):
    b = data[i]
    if b == 0x5c and i + 1 < len(data) and chr(data[i+1]) in "nratbe0\\\"":
        out.append("\\" + chr(data[i+1])); hexrun = False; i += 2; continue
    if 0x81 <= b <= 0x9f or 0xe0 <= b <= 0xfc:
        out.append("\\x%02x" % b)
        if i + 1 < len(data): out.append("\\x%02x" % data[i+1])
        hexrun = True; i += 2; continue
    if b >= 0x80 or b < 0x20:
        out.append("\\x%02x" % b); hexrun = True
    else:
        c = chr(b)
        if hexrun and c in "0123456789abcdefABCDEF":
            out.append("\" \"")
        out.append("\\\"" if c == "\"" else c); hexrun = False
    i += 1
print("\"" + "".join(out) + "\"")
'
