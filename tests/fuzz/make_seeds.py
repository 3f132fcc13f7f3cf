#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/ from the templates in
core/templates/ (Python 3, standard library only):  python3 tests/fuzz/make_seeds.py"""
import pathlib

root = pathlib.Path(__file__).resolve().parents[2]
templates = root / "core" / "templates"
corpus = root / "tests" / "fuzz" / "corpus"


def record(address, rtype, data):
    body = bytes([len(data), address >> 8, address & 0xFF, rtype]) + bytes(data)
    return ":" + (body + bytes([(-sum(body)) & 0xFF])).hex().upper()


def image_bytes(lines):
    """Byte values by address of the data records of a template's lines."""
    out = {}
    for line in lines:
        count, address, rtype = int(line[1:3], 16), int(line[3:7], 16), int(line[7:9], 16)
        if rtype == 0:
            for k in range(count):
                out[address + k] = int(line[9 + 2 * k:11 + 2 * k], 16)
    return out


def custom_image(overlay):
    """Base, Wrell 8 MHz code and an overlay placed by address, as a Yrk Custom image is assembled."""
    lines = {}
    for name in ("custom-base.hex", "custom-code-wrell-8mhz.hex", overlay):
        for line in (templates / name).read_text().split():
            if line[7:9] == "00":
                lines[int(line[3:7], 16) // 16] = line
    return [lines[i] for i in range(1792)] + [":00000001FF"]


def write(target, name, data):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


wrell = custom_image("overlay-wrell-custom.hex")
crlf = lambda lines: "".join(line + "\r\n" for line in lines)
full = lambda n: [record(16 * i, 0, [0x11] * 16) for i in range(n)]

# Images: a whole Yrk Custom image, and small files of the layouts the load must refuse.
write("images", "wrell-custom.hex", crlf(wrell))
write("images", "short-valid-hex.hex", crlf([record(0, 0, [1, 2, 3, 4]), ":00000001FF"]))
write("images", "closing-records.hex",
      crlf(full(3) + [record(0x30, 0, [0x22] * 8), record(0x38, 0, [0x33] * 4), ":00000001FF"]))
write("images", "lower-case.hex", crlf(full(3) + [":00000001FF"]).lower())
write("images", "extended-linear.hex", crlf([":020000040000FA"] + full(3) + [":00000001FF"]))
write("images", "records-of-32.hex",
      crlf([record(32 * i, 0, [0x44] * 32) for i in range(3)] + [":00000001FF"]))

def with_bytes(lines, changes):
    """lines with the data bytes at the addresses of changes replaced, checksums made anew."""
    out = list(lines)
    for address, value in changes.items():
        i = address // 16
        count, start = int(out[i][1:3], 16), int(out[i][3:7], 16)
        data = [int(out[i][9 + 2 * k:11 + 2 * k], 16) for k in range(count)]
        data[address - start] = value
        out[i] = record(start, 0, data)
    return out


def stamp(major, minor, revision):
    """The version stamp bytes from 0x57F2: KeyCodes of the digits, 55 for the dots."""
    digit = lambda d: 39 if d == 0 else d + 29
    return [major + 29, 55, minor + 29, 55] + [digit(int(c)) for c in str(revision)]


# Whole Yrk Custom images as Open and Data Load meet them: stamped by an older version, from
# before the ID record (FF FF), naming a layout no one has, holding program code at 0x57F0, and
# with a macro-region marker the firmware never writes.
older_stamp = {0x57F2 + k: b for k, b in enumerate(stamp(1, 5, 300))}
write("images", "wrell-stamped-1.5.300.hex", crlf(with_bytes(wrell, older_stamp)))
write("images", "wrell-id-unwritten.hex", crlf(with_bytes(wrell, {0x57F0: 0xFF, 0x57F1: 0xFF})))
write("images", "wrell-id-0203.hex", crlf(with_bytes(wrell, {0x57F1: 0x03})))
write("images", "wrell-program-code.hex", crlf(with_bytes(wrell, {0x57F0: 0x0C, 0x57F1: 0x94})))
write("images", "wrell-marker-07.hex", crlf(with_bytes(wrell, {0x57FF: 0x07})))

# Changes to a fresh image: choice, edition switches, then (operation, place, place, value).
for choice in range(10):
    write("keymap_checks", f"choice-{choice}.bin", bytes([choice, 0]))
write("keymap_checks", "changes.bin",
      bytes([0, 0, 0, 1, 5, 0x77, 0, 2, 0, 0x33, 3, 9, 1, 7, 2, 4, 2, 0]))

# Macro writers: firmware, capture names, then records of slot, kind and payload.
write("macro_writers", "text-and-items.bin",
      bytes([2, 0, 3, 0, 11]) + b"Hello, 1!\r\n" + bytes([4, 1, 3, 0, 4, 2, 5, 0, 0]) +
      bytes([5, 2, 2, 6]) + b"Ctrl/L" + bytes([3]) + b"a,b")
write("macro_writers", "static.bin",
      bytes([0, 0, 3, 4, 5, 1, 6]) + b"Hi!\tA\n" + bytes([40, 7, 5, 0, 0, 2, 3]) + b"Esc" +
      bytes([1]) + b"A")

# Text macros longer than a record holds, and static macros larger than the data area.
write("macro_writers", "too-long.bin", bytes([1, 0, 0, 0, 130]) + b"a" * 130)
write("macro_writers", "static-too-large.bin",
      bytes([0, 0, 1, 4, 0, 0, 255]) + b"x" * 255 + bytes([31]))

# HEX the load and normalize refuse: data above what an image holds, a start address record
# of the wrong length, a record running past the short line that closes the image.
write("images", "beyond-image.hex", crlf([record(0x7FF0, 0, [1] * 16), ":00000001FF"]))
write("images", "start-record-short.hex",
      crlf([record(0, 3, [0, 0]), record(0, 0, [1] * 16), ":00000001FF"]))
write("images", "runs-past-closing.hex",
      crlf(full(3) + [record(0x30, 0, [0x22] * 8), record(0x38, 0, [0x33] * 12), ":00000001FF"]))

# An original firmware's image, as Open and Save meet it.
write("images", "tessit.hex", (templates / "tessit.hex").read_bytes())


# Restore text: the block 0x5800..0x6FFF as the keyboard types it, 64 bytes a line.
data = image_bytes(wrell)
block = bytes(data.get(a, 0xFF) for a in range(0x5800, 0x7000))
write("restore", "wrell-block.txt", "".join(block[i:i + 64].hex().upper() + "\r\n"
                                            for i in range(0, len(block), 64)))
write("restore", "short.txt", "5878\r\n")

# Static macro region 0x5800..0x6BFF, the first byte choosing the layout (even: current).
region = bytes(data.get(a, 0xFF) for a in range(0x5800, 0x6C00))
write("static_macros", "current.bin", b"\x00" + region)
older = bytearray([0xFF] * len(region))
for slot in range(20):
    older[256 * slot:256 * slot + 4] = bytes([slot, 4 + slot, 5, 6])
write("static_macros", "older.bin", b"\x01" + bytes(older))

# Macro records of Tessit v1.9a (0x00B0, twelve records of 512 bytes); first byte 2: Tessit.
tessit = image_bytes((templates / "tessit.hex").read_text().split())
write("macro_records", "tessit.bin",
      b"\x02" + bytes(tessit.get(a, 0xFF) for a in range(0x00B0, 0x00B0 + 12 * 512)))

# A vendor template: index 11 is the Orvane Custom overlay.
write("vendor_template", "overlay-orvane-custom.bin",
      b"\x0b" + (templates / "overlay-orvane-custom.hex").read_bytes())

for i, name in enumerate(["Yrk_Custom_v1.6.458_Tessit_20150321_143005.hex", "a\nb.hex",
                          "esc\x1b[31m.hex", "../x.hex", "키맵.hex"]):
    write("names", f"name-{i}", name.encode())

# Import of a JSON export: the first byte chooses the image (0 Hesk Custom, 1 Wrell Custom,
# 2 Gorsk, 3 Orvane); the rest is the file. Small files of each section, not whole exports.
custom_header = '{"format": 1, "firmware_type": 7, "layout_id": 11, "firmware_id": "0202", '
write("user_data_json", "keys.json", b"\x00" + (
    custom_header + '"layers": [{"layer": 2, "name": "Layer 3", "keys": '
    '[{"position": 12, "code": 41, "name": "Esc"}, {"position": 13, "code": 4}]}]}').encode())
write("user_data_json", "static-macros.json", b"\x00" + (
    custom_header + '"stamp": {"version": "", "bytes": "FFFFFFFFFFFFFFFFFFFFFFFFFF"}, '
    '"static_macros": [{"index": 2, "delay": 7, "loop": 1, "bytes": "970B970C971E97", '
    '"kind": "text", "text": "Hi!"}, {"index": 20, "bytes": ""}]}').encode())
write("user_data_json", "rgb.json", b"\x01" + (
    '{"format": 1, "firmware_type": 7, "layout_id": 14, '
    '"rgb_presets": [{"preset": 1, "code": "FF0000", "delay": 50}, {"preset": 16, "delay": 0}]}'
).encode())
write("user_data_json", "macros.json", b"\x02" + (
    '{"format": 1, "firmware_type": 3, "firmware": "Gorsk v1.7", "layout_id": 5, '
    '"layers": [{"layer": 1, "keys": [{"position": 95, "code": 58}]}], '
    '"macros": [{"slot": 5, "strokes": [{"modifier": 2, "code": 4}, {"modifier": 0, "code": 5}]}, '
    '{"slot": 12, "length_byte": 16}]}').encode())

# The RGB Color Preset boxes: the first byte chooses the image (even Wrell Custom, odd Orvane),
# then one line per box, sixteen codes and sixteen delays, typed as a user might.
codes = ["#282374", "FF0000", "00ff00", "#12#34#56", "", "12345", "GGGGGG", "0000FF"] * 2
delays = ["0", "2.5", "255", "256", "-1", " 7 ", "abc", "+3.75"] * 2
write("rgb_presets", "boxes.txt", b"\x00" + "\n".join(codes + delays).encode())
write("rgb_presets", "original.txt", b"\x01" + "\n".join(["FFFFFF"] * 16 + ["1"] * 16).encode())
