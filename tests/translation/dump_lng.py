#!/usr/bin/python3
"""Decodes a .lng language file without the suite's own reader, as an independent judge.

The -lh5- stream behind the 5-byte marker "/#$&/" is wrapped in an LHA level-0 archive
and decoded by lhasa; its CRC is taken from a first pass and checked by a second.
The payload is then parsed and printed one line per section and per item:
  S<TAB>title
  I<TAB>identifier<TAB>original<TAB>translated<TAB>0|1
with tabs, newlines and backslashes escaped as \\t, \\n and \\\\.
"""
import os
import struct
import subprocess
import sys
import tempfile

MARKER = b"/#$&/"


def crc16(data):
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def lha_level0(coded, size, crc):
    name = b"payload"
    rest = b"-lh5-" + struct.pack("<IIIBBB", len(coded), size, 0, 0x20, 0, len(name)) + name
    rest += struct.pack("<H", crc)
    header = bytes([len(rest), sum(rest) & 0xFF]) + rest
    return header + coded + b"\0"


def lhasa_print(archive):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "a.lzh")
        with open(path, "wb") as f:
            f.write(archive)
        out = subprocess.run(["lhasa", "pq", path], capture_output=True)
        return out.returncode, out.stdout


def decompress(data):
    if not data.startswith(MARKER):
        return data
    stream = data[len(MARKER):]
    size = struct.unpack_from("<I", stream)[0]
    coded = stream[4:]
    if size == 0:
        return b""
    _, first = lhasa_print(lha_level0(coded, size, 0))
    first = first[:size]
    rc, second = lhasa_print(lha_level0(coded, size, crc16(first)))
    if rc != 0 or second != first or len(first) != size:
        sys.exit("lhasa could not decode the stream")
    return first


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def int32(self):
        v = struct.unpack_from("<i", self.data, self.pos)[0]
        self.pos += 4
        return v

    def string(self):
        n = self.int32()
        v = self.data[self.pos:self.pos + n].decode("latin-1")
        self.pos += n
        return v

    def wide(self):
        n = self.int32()
        v = self.data[self.pos:self.pos + n].decode("utf-16-le")
        self.pos += n
        return v

    def boolean(self):
        v = self.data[self.pos]
        self.pos += 1
        return v != 0


def esc(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def main():
    with open(sys.argv[1], "rb") as f:
        payload = decompress(f.read())
    r = Reader(payload)
    first = r.int32()
    version, count = (1, first) if first >= 0 else (-first, r.int32())
    text = r.string if version == 1 else r.wide
    lines = ["V\t%d" % version]
    for _ in range(count):
        lines.append("S\t" + esc(r.string()))
        for _ in range(r.int32()):
            ident, orig, trans = text(), text(), text()
            flag = r.boolean()
            lines.append("I\t%s\t%s\t%s\t%d" % (esc(ident), esc(orig), esc(trans), flag))
    if r.pos != len(payload):
        sys.exit("trailing bytes in payload")
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
