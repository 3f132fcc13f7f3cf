#!/usr/bin/env python3
"""Writes the template images core/templates/*.hex from the tables in tools/templates/.

    python3 tools/gen_templates.py           write the templates
    python3 tools/gen_templates.py --check   compare with the files on disk; exit 1 on a difference

Inputs (all readable text, see the comments at the top of each file):
    core/catalogue/catalogue.cpp       the catalogue's rows: per firmware its name and key-map
                                       region, per layout its number, picture, template, firmware
                                       ID and RGB preset rule
    tools/templates/firmwares.ini      the byte values of each template file not in the rows
    tools/templates/legends.tsv        picture legend -> KeyCode, per key-name family
    tools/templates/fn_layer.tsv       the FN layer (layer 1) changes, by legend
    tools/templates/macros.tsv         the original firmwares' macro records
    tools/templates/static_macros.tsv  the Yrk Custom static macros
    tools/templates/rgb_presets.tsv    the Yrk Custom RGB colour presets
    tools/templates/quoted_lines.tsv   lines the output must hold exactly
    core/layouts/*.txt                 the layout pictures (keys, positions, legends)

Output is deterministic: one record per line, upper-case hexadecimal, LF line ends.
Standard library only.
"""

import argparse
import configparser
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLES = ROOT / "tools" / "templates"
LAYOUTS = ROOT / "core" / "layouts"
CATALOGUE = ROOT / "core" / "catalogue" / "catalogue.cpp"
OUTPUT = ROOT / "core" / "templates"

END_RECORD = ":00000001FF"
VECTOR_COUNT = 43  # interrupt vectors of the atmega32u4, 4 bytes each
IDLE_LOOP = bytes([0xF8, 0x94, 0xFF, 0xCF])  # cli; rjmp .-2

CUSTOM_LAST_LINE = 1791  # 0x6FF0; the end record goes into line 1792
OVERLAY_FIRST = 0x57F0
ID_MARKER = 0x01  # byte 0x57FF: static macros in the current layout
STATIC_TABLE = 0x5800
STATIC_DELAYS = 0x5850
STATIC_LOOPS = 0x5864
STATIC_DATA = 0x5878
STATIC_END = 0x6BFF
RGB_PRESETS = 0x6FC0
SHIFT_L = 151  # Yrk Custom KeyCode of Shift/L in static macros

MODIFIER_BITS = {"Ctrl/L": 1, "Shift/L": 2, "Alt/L": 4, "Gui/L": 8,
                 "Ctrl/R": 16, "Shift/R": 32, "Alt/R": 64, "Gui/R": 128}


class TableError(Exception):
    pass


# ---------------------------------------------------------------- reading the tables

def read_tsv(name, columns):
    """Rows of a tab-separated table without comments and blank lines, padded to columns."""
    rows = []
    path = TABLES / name
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not raw.strip() or raw.startswith("#"):
            continue
        fields = raw.split("\t")
        if len(fields) < columns:
            fields += [""] * (columns - len(fields))
        rows.append((f"{name}:{number}", fields))
    return rows


def parse_code(text, where):
    if text == "-":
        return None
    try:
        code = int(text)
    except ValueError:
        raise TableError(f"{where}: '{text}' is not a KeyCode")
    if not 0 <= code <= 255:
        raise TableError(f"{where}: KeyCode {code} outside 0..255")
    return code


def read_legend_table(name):
    """legend -> {"original": code or None, "custom": code or None}"""
    table = {}
    for where, f in read_tsv(name, 3):
        legend = f[0]
        if legend in table:
            raise TableError(f"{where}: legend '{legend}' listed twice")
        table[legend] = {"original": parse_code(f[1], where), "custom": parse_code(f[2], where)}
    return table


def unescape(text):
    return text.replace("\\n", "\n")


def read_layout(picture):
    """Keys (position, legend) of the picture core/layouts/<picture>.txt."""
    path = LAYOUTS / f"{picture}.txt"
    if not path.is_file():
        raise TableError(f"no layout picture {path}")
    keys = []
    for raw in path.read_text(encoding="utf-8").splitlines():
        line = raw.rstrip("\r")
        if line.startswith("key "):
            parts = line.split(" ", 3)
            keys.append((int(parts[1]), parts[3]))
    return path.name, keys


def catalogue_value(text, where):
    """A field's value as C++ writes it in the rows: a string, a number, a brace list of
    numbers, or a name (enumerator, flag)."""
    text = text.strip()
    if text.startswith('"'):
        return text[1:-1]
    if text.startswith("{"):
        return [int(v, 0) for v in text.strip("{}").split(",") if v.strip()]
    if text.startswith("LayoutId{"):
        return int(text[len("LayoutId{"):-1], 0)
    try:
        return int(text, 0)
    except ValueError:
        return text


def read_catalogue():
    """(firmware rows by type name, layout rows) from the designated initialisers of
    core/catalogue/catalogue.cpp."""
    rows, row = [], None
    for number, raw in enumerate(CATALOGUE.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if line == "{":
            row = {}
        elif line in ("},", "}") and row is not None:
            rows.append(row)
            row = None
        elif row is not None and line.startswith("."):
            name, _, value = line[1:].rstrip(",").partition(" = ")
            row[name] = catalogue_value(value, f"catalogue.cpp:{number}")
    firmwares = {r["type"]: r for r in rows if "type" in r}
    layouts = [r for r in rows if "key" in r]
    if not firmwares or not layouts:
        raise TableError(f"{CATALOGUE}: no catalogue rows found")
    return firmwares, layouts


# ---------------------------------------------------------------- records

def record(address, data, record_type=0):
    body = bytes([len(data), (address >> 8) & 0xFF, address & 0xFF, record_type]) + bytes(data)
    checksum = (-sum(body)) & 0xFF
    return ":" + body.hex().upper() + f"{checksum:02X}"


def lines_of(memory, first_line, last_line, origin=0):
    """Records of 16 bytes for lines first_line..last_line of memory that starts at origin."""
    return [record(origin + n * 16, memory[n * 16:n * 16 + 16])
            for n in range(first_line, last_line + 1)]


def filler(size, label):
    """Stand-in for program code: a repeated text that says what it is."""
    text = f"Keyloom stand-in for the {label} program code; not a working firmware. ".encode()
    return bytearray((text * (size // len(text) + 1))[:size])


def put_vectors(memory, reset, vector):
    for n in range(VECTOR_COUNT):
        target = (reset if n == 0 else vector) // 2  # jmp takes a word address
        memory[n * 4:n * 4 + 4] = bytes([0x0C, 0x94, target & 0xFF, target >> 8])
    for address in {reset, vector}:
        memory[address:address + 4] = IDLE_LOOP


# ---------------------------------------------------------------- key maps

def default_keymap(picture_name, family, positions, layers, legends, fn_layer):
    """layers x positions KeyCodes: layer 0 from the picture, layer 1 the FN layer, the rest
    copies of layer 0; 0x00 where the layout has no key."""
    picture, keys = read_layout(picture_name)
    base = [0] * positions
    fn = [0] * positions
    for position, legend in keys:
        if position >= positions:
            raise TableError(f"{picture}: position {position} outside the key map")
        entry = legends.get(legend)
        if entry is None or entry[family] is None:
            raise TableError(f"legends.tsv: no {family} KeyCode for legend '{legend}' ({picture})")
        base[position] = entry[family]
        change = fn_layer.get(legend)
        fn[position] = change[family] if change and change[family] is not None else entry[family]
    return [base, fn] + [list(base) for _ in range(layers - 2)]


def put_keymap(memory, keymap, base, stride, offset=0):
    for j, layer in enumerate(keymap):
        start = base + stride * j - offset
        memory[start:start + len(layer)] = bytes(layer)


# ---------------------------------------------------------------- macros

def char_key(ch):
    """(shift, KeyCode) that types a character; (False, 0) when no key types it."""
    if ch.isdigit() and ch.isascii():
        return False, 39 if ch == "0" else ord(ch) - ord("0") + 29
    if "a" <= ch <= "z":
        return False, ord(ch) - ord("a") + 4
    if "A" <= ch <= "Z":
        return True, ord(ch) - ord("A") + 4
    plain = {" ": 44, "`": 53, "-": 45, "=": 46, "[": 47, "]": 48, "\\": 49, ";": 51, "'": 52,
             ",": 54, ".": 55, "/": 56, "\n": 40, "\t": 43}
    shifted = {"~": 53, "!": 30, "@": 31, "#": 32, "$": 33, "%": 34, "^": 35, "&": 36, "*": 37,
               "(": 38, ")": 39, "_": 45, "+": 46, "{": 47, "}": 48, "|": 49, ":": 51, '"': 52,
               "<": 54, ">": 55, "?": 56}
    if ch in plain:
        return False, plain[ch]
    if ch in shifted:
        return True, shifted[ch]
    return False, 0


def macro_pairs(kind, content, where):
    if kind == "empty":
        return []
    if kind == "text":
        pairs = []
        for ch in unescape(content):
            shift, code = char_key(ch)
            if code == 0:
                raise TableError(f"{where}: no key types {ch!r}")
            pairs.append((2 if shift else 0, code))
        return pairs
    if kind == "keys":
        pairs = []
        for stroke in content.split("|"):
            *mods, key = stroke.split("+")
            bits = 0
            for m in mods:
                if m not in MODIFIER_BITS:
                    raise TableError(f"{where}: unknown modifier '{m}'")
                bits |= MODIFIER_BITS[m]
            pairs.append((bits, parse_code(key, where)))
        return pairs
    raise TableError(f"{where}: unknown macro kind '{kind}'")


def put_macros(memory, name, base, lengths, macro_rows):
    slots = {}
    for where, f in macro_rows:
        if f[0] == name:
            slots[int(f[1])] = (where, macro_pairs(f[2], f[3], where), f[2])
    if sorted(slots) != list(range(12)):
        raise TableError(f"macros.tsv: {name} needs rows for slots 0..11")
    for slot in range(12):
        where, pairs, kind = slots[slot]
        if len(pairs) > 119:
            raise TableError(f"{where}: more than 119 strokes")
        start = base + 512 * slot
        length = 0 if kind == "empty" else 16 + 2 * len(pairs)
        if length != lengths[slot]:
            raise TableError(f"{where}: length byte {length:#04x}, the firmware has "
                             f"{lengths[slot]:#04x}")
        rec = bytearray(254)
        if slot == 0:
            rec[0:2] = b"\xF0\x0F"
        rec[2] = length
        for j, (modifier, code) in enumerate(pairs):
            rec[16 + 2 * j:18 + 2 * j] = bytes([modifier, code])
        memory[start:start + 254] = rec


def static_text(text):
    """Bytes of a static text macro: Shift/L toggled around shifted strokes."""
    out, shifted = [], False
    for ch in unescape(text):
        shift, code = char_key(ch)
        if shift != shifted:
            out.append(SHIFT_L)
            shifted = shift
        if code:
            out.append(code)
    if shifted:
        out.append(SHIFT_L)
    return out


def put_static_macros(memory, offset):
    macros = [([], 0, 0)] * 20
    for where, f in read_tsv("static_macros.tsv", 5):
        index, delay, loop = int(f[0]), int(f[1]), int(f[2])
        if f[3] != "text":
            raise TableError(f"{where}: unknown static macro kind '{f[3]}'")
        data = static_text(f[4])
        if len(data) == 1 or 0xFF in data:
            raise TableError(f"{where}: a static macro needs 2 bytes or more, none 0xFF")
        macros[index] = (data, delay, loop)
    nxt = STATIC_DATA
    for i, (data, delay, loop) in enumerate(macros):
        start = nxt
        end = start + len(data) - 1 if data else start
        if data:
            memory[start - offset:end + 1 - offset] = bytes(data)
            nxt = end + 1
        table = STATIC_TABLE + 4 * i - offset
        memory[table:table + 4] = bytes([start >> 8, start & 0xFF, end >> 8, end & 0xFF])
        memory[STATIC_DELAYS + i - offset] = delay
        memory[STATIC_LOOPS + i - offset] = loop
    if nxt > STATIC_END + 1:
        raise TableError("static_macros.tsv: macros exceed the 5000-byte data area")


def rgb_preset_bytes(which):
    if which == "none":
        return bytes([0xFF] * 64)
    column = {"default": 2, "wrell": 3}[which]
    rows = read_tsv("rgb_presets.tsv", 4)
    if len(rows) != 16:
        raise TableError("rgb_presets.tsv: needs 16 presets")
    planes = [bytearray(16) for _ in range(4)]
    for n, (where, f) in enumerate(rows):
        colour = bytes.fromhex(f[1])
        planes[0][n], planes[1][n], planes[2][n] = colour
        planes[3][n] = int(f[column])
    return b"".join(planes)


# ---------------------------------------------------------------- templates

def build_original(name, sec, row, firmware, legends, fn_layer, macro_rows):
    line_count = row["templateLineCount"]
    closing = []
    for item in sec["closing"].split():
        address, data = item.split(":")
        closing.append((int(address, 16), bytes.fromhex(data)))
    full_lines = line_count - 1 - len(closing)
    if closing[0][0] != full_lines * 16:
        raise TableError(f"{name}: first closing record must sit at {full_lines * 16:#06x}")
    memory = filler(full_lines * 16, firmware["name"])
    put_vectors(memory, int(sec["reset"], 16), int(sec["vector"], 16))
    lengths = [int(v, 16) for v in sec["lengths"].split()]
    put_macros(memory, name, firmware["macroBase"], lengths, macro_rows)
    base, stride, positions, layers = firmware["region"]
    memory[base:base + stride * layers] = bytes(stride * layers)  # unused positions hold 0
    keymap = default_keymap(row["picture"], "original", positions, layers, legends, fn_layer)
    put_keymap(memory, keymap, base, stride)
    lines = lines_of(memory, 0, full_lines - 1)
    lines += [record(address, data) for address, data in closing]
    lines.append(END_RECORD)
    indexed = list(enumerate(lines))
    if len(lines) != line_count:
        raise TableError(f"{name}: {len(lines)} lines instead of {line_count}")
    return lines, indexed


def build_base():
    memory = bytearray([0xFF] * ((CUSTOM_LAST_LINE + 1) * 16))
    lines = lines_of(memory, 0, CUSTOM_LAST_LINE)
    return lines + [END_RECORD], list(enumerate(lines))


def build_code(sec):
    last = int(sec["last"])
    memory = filler((last + 1) * 16, sec["name"])
    put_vectors(memory, VECTOR_COUNT * 4, VECTOR_COUNT * 4)
    lines = lines_of(memory, 0, last)
    return lines + [END_RECORD], list(enumerate(lines))


# The catalogue's RGB preset rule -> the presets an overlay carries.
RGB_PRESET_SETS = {"RgbPresetRule::Never": "none", "RgbPresetRule::WithRgbBuild": "default",
                   "RgbPresetRule::Always": "wrell"}


def build_overlay(row, custom_firmware, legends, fn_layer):
    first_line = OVERLAY_FIRST // 16
    memory = bytearray([0xFF] * ((CUSTOM_LAST_LINE + 1 - first_line) * 16))
    identifier = bytes.fromhex(row["firmwareId"])
    memory[0:2] = identifier
    memory[15] = ID_MARKER
    put_static_macros(memory, OVERLAY_FIRST)
    base, stride, positions, layers = custom_firmware["region"]
    keymap = default_keymap(row["picture"], "custom", positions, layers, legends, fn_layer)
    put_keymap(memory, keymap, base, stride, OVERLAY_FIRST)
    preset_start = RGB_PRESETS - OVERLAY_FIRST
    rule = row.get("rgbPresets", "RgbPresetRule::Never")
    memory[preset_start:preset_start + 64] = rgb_preset_bytes(RGB_PRESET_SETS[rule])
    lines = lines_of(memory, 0, CUSTOM_LAST_LINE - first_line, OVERLAY_FIRST)
    # a record's line in the image is its address / 16
    indexed = [(first_line + n, line) for n, line in enumerate(lines)]
    return lines + [END_RECORD], indexed


def build_all():
    config = configparser.ConfigParser(inline_comment_prefixes=None)
    config.read(TABLES / "firmwares.ini", encoding="utf-8")
    legends = read_legend_table("legends.tsv")
    fn_layer = read_legend_table("fn_layer.tsv")
    macro_rows = read_tsv("macros.tsv", 5)
    firmwares, layouts = read_catalogue()
    custom_firmware = firmwares["firmware::kYrkCustom"]
    originals = {r["templateName"]: r for r in layouts if r["firmwareType"] != "firmware::kYrkCustom"}
    outputs, indexed = {}, {}

    def keep(name, built):
        lines, idx = built
        outputs[name] = "".join(line + "\n" for line in lines)
        indexed[name] = dict(idx)

    for name in config.sections():
        sec = config[name]
        kind = sec["kind"]
        if kind == "original":
            row = originals.get(name)
            if row is None:
                raise TableError(f"firmwares.ini: [{name}] is no original firmware's template")
            keep(name, build_original(name, sec, row, firmwares[row["firmwareType"]], legends,
                                      fn_layer, macro_rows))
        elif kind == "base":
            keep(name, build_base())
        elif kind == "code":
            keep(name, build_code(sec))
        else:
            raise TableError(f"firmwares.ini: [{name}] has unknown kind '{kind}'")
    for name in originals:
        if name not in outputs:
            raise TableError(f"firmwares.ini: no section [{name}]")
    for row in layouts:
        if row["firmwareType"] == "firmware::kYrkCustom":
            keep(row["templateName"], build_overlay(row, custom_firmware, legends, fn_layer))
    for where, f in read_tsv("quoted_lines.tsv", 3):
        name, line, text = f[0], int(f[1]), f[2]
        got = indexed.get(name, {}).get(line)
        if got != text:
            raise TableError(f"{where}: {name} line {line} is {got!r}, must be {text!r}")
    return outputs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with core/templates instead of writing")
    args = parser.parse_args()
    try:
        outputs = build_all()
    except (TableError, KeyError, ValueError, OSError) as error:
        print(f"gen_templates: {error}", file=sys.stderr)
        return 2
    if args.check:
        stale = []
        for name, text in outputs.items():
            path = OUTPUT / name
            if not path.is_file() or path.read_bytes() != text.encode("ascii"):
                stale.append(name)
        extra = sorted(p.name for p in OUTPUT.glob("*.hex") if p.name not in outputs)
        for name in stale:
            print(f"gen_templates: core/templates/{name} differs from the generator's output",
                  file=sys.stderr)
        for name in extra:
            print(f"gen_templates: core/templates/{name} is not written by the generator",
                  file=sys.stderr)
        if stale or extra:
            print("gen_templates: run python3 tools/gen_templates.py", file=sys.stderr)
            return 1
        return 0
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for name, text in outputs.items():
        path = OUTPUT / name
        if not path.is_file() or path.read_bytes() != text.encode("ascii"):
            tmp = path.with_suffix(".hex.tmp")
            tmp.write_bytes(text.encode("ascii"))
            tmp.replace(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
