#!/usr/bin/python3
"""An independent reader and writer of language files, for the tests: it shares no code
with the suite, so it judges what the suite saves.

  lng_tool.py build 1|2 OUT   writes the sample payload (uncompressed, no marker) in the
                              given version, packed with struct alone
  lng_tool.py decode FILE     strict check of a file as the suite saves it: the stream
                              behind the marker "/#$&/" is decoded by lhasa, the payload
                              must have the version 2 layout with nothing left over, and
                              is printed as
                                V<TAB>version
                                S<TAB>title<TAB>item count
                                I<TAB>identifier<TAB>original<TAB>translated<TAB>0|1
  lng_tool.py dump FILE       any language file, version 1 or 2, compressed or not,
                              printed as above without the item count after a title

Texts are printed in UTF-8 with backslash, tab, newline and carriage return escaped.
The -lh5- stream is wrapped in an LHA level-0 archive for lhasa; its CRC is taken from a
first pass and checked by a second.
"""
import os
import struct
import subprocess
import sys
import tempfile

MARKER = b"/#$&/"

# The sample content; version 1 can hold only characters up to U+00FF.
SAMPLE_V2 = [
    ("User", [("User0192", "Error reading from file", "Lesefehler", True),
              ("User0001", "Downflooding angle", "\u20ac \u6f22\u5b57 \U0001d11e", True)]),
    ("TForm1", [("TForm1.Caption", "Main window", "", False)]),
]
SAMPLE_V1 = [
    ("User", [("User0192", "Error reading from file", "Lesefehler \u00e4\u00f6\u00fc", True)]),
    ("TForm1", [("TForm1.Caption", "Main window", "Hauptfenster", False),
                ("TForm1.Button1.Hint", "Close", "Schlie\u00dfen", True)]),
]


def narrow(text):
    data = text.encode("latin-1")
    return struct.pack("<i", len(data)) + data


def wide(text):
    data = text.encode("utf-16-le")
    return struct.pack("<i", len(data)) + data


def build(version):
    sections = SAMPLE_V1 if version == 1 else SAMPLE_V2
    text = narrow if version == 1 else wide
    out = b"" if version == 1 else struct.pack("<i", -version)
    out += struct.pack("<i", len(sections))
    for title, items in sections:
        out += narrow(title) + struct.pack("<i", len(items))
        for identifier, original, translated, flag in items:
            out += text(identifier) + text(original) + text(translated) + struct.pack("<B", int(flag))
    return out


def crc16(data):
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def lha_level0(coded, size, crc):
    name = b"payload"
    body = b"-lh5-" + struct.pack("<IIIBB", len(coded), size, 0, 0x20, 0) + bytes([len(name)]) + name
    body += struct.pack("<H", crc)
    return bytes([len(body), sum(body) & 0xFF]) + body + coded + b"\0"


def lhasa_decode(coded, size, crc, folder):
    archive = os.path.join(folder, "payload.lzh")
    with open(archive, "wb") as f:
        f.write(lha_level0(coded, size, crc))
    run = subprocess.run(["/usr/bin/lhasa", "pq", archive], capture_output=True)
    return run.returncode, run.stdout


def decode_stream(stream):
    size = struct.unpack_from("<i", stream)[0]
    coded = stream[4:]
    if size == 0:
        return b""
    with tempfile.TemporaryDirectory() as folder:
        # The header wants the CRC of the decoded bytes: a first pass gives them, and the
        # archive is then rebuilt with their CRC, so that it is well formed in every field.
        _, first = lhasa_decode(coded, size, 0, folder)
        crc = crc16(first)
        code, data = lhasa_decode(coded, size, crc, folder)
    if code != 0 or len(data) != size:
        sys.exit("lhasa could not decode the stream (exit %d, %d of %d bytes)" % (code, len(data), size))
    return data


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            sys.exit("payload ends early at byte %d" % self.pos)
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def integer(self):
        return struct.unpack("<i", self.take(4))[0]

    def narrow(self):
        return self.take(self.integer()).decode("latin-1")

    def wide(self):
        n = self.integer()
        if n % 2:
            sys.exit("odd WideString byte count %d" % n)
        return self.take(n).decode("utf-16-le")

    def flag(self):
        b = self.take(1)[0]
        if b not in (0, 1):
            sys.exit("flag byte %d is neither 0 nor 1" % b)
        return b


def show(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def emit(line):
    sys.stdout.buffer.write(line.encode("utf-8") + b"\n")


def print_payload(payload, only_version, with_counts):
    """Parses the payload and prints it line by line, stopping at the first fault.

    Version 1 starts with the section count; later versions with their negated number.
    """
    r = Reader(payload)
    first = r.integer()
    version = 1 if first >= 0 and not only_version else -first
    emit("V\t%d" % version)
    if only_version and version != only_version:
        sys.exit("version tag is not -%d" % only_version)
    count = first if version == 1 else r.integer()
    text = r.narrow if version == 1 else r.wide
    for _ in range(count):
        title = r.narrow()
        items = r.integer()
        emit("S\t%s\t%d" % (show(title), items) if with_counts else "S\t%s" % show(title))
        for _ in range(items):
            fields = [text(), text(), text()]
            emit("I\t%s\t%d" % ("\t".join(show(f) for f in fields), r.flag()))
    if r.pos != len(r.data):
        sys.exit("%d bytes left after the last section" % (len(r.data) - r.pos))


def decode(path):
    raw = open(path, "rb").read()
    if not raw.startswith(MARKER):
        sys.exit("no compression marker")
    print_payload(decode_stream(raw[len(MARKER):]), only_version=2, with_counts=True)


def dump(path):
    raw = open(path, "rb").read()
    payload = decode_stream(raw[len(MARKER):]) if raw.startswith(MARKER) else raw
    print_payload(payload, only_version=None, with_counts=False)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "build":
        with open(sys.argv[3], "wb") as f:
            f.write(build(int(sys.argv[2])))
    elif len(sys.argv) == 3 and sys.argv[1] == "decode":
        decode(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "dump":
        dump(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
