#!/usr/bin/env python3
"""Keeps translations/keyloom_en.ts in step with the sources.

  tools/translations.py update   runs lupdate over the tree into the catalogue (dropping texts the
                                 sources no longer have), then gives every source text without
                                 Hangul (the English captions) itself as its English
  tools/translations.py check    runs lupdate over the tree into a scratch copy and fails on any
                                 text without its English, with Hangul in its English, or that
                                 the sources no longer have
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGUE = os.path.join(ROOT, "translations", "keyloom_en.ts")
SOURCE_DIRS = ["app", "forms", "platform", "core"]
HANGUL = re.compile("[\uac00-\ud7a3\u3131-\u318e]")
UNFINISHED = re.compile(
    r'(<source>(?P<source>(?:(?!</source>).)*)</source>\s*)<translation type="unfinished">(?:(?!</translation>).)*</translation>', re.S)
FLAGGED = re.compile(r'<translation type="(unfinished|vanished|obsolete)">')


def lupdate_program():
    for candidate in (os.environ.get("LUPDATE"), "/usr/lib/qt6/bin/lupdate", "lupdate"):
        if candidate and shutil.which(candidate):
            return candidate
    sys.exit("translations: lupdate not found (Debian: qt6-l10n-tools)")


def lupdate(ts, *extra):
    # No source locations: the catalogue changes only when a text does.
    subprocess.run([lupdate_program(), "-silent", "-locations", "none",
                    "-tr-function-alias", "QT_TRANSLATE_NOOP+=KEYLOOM_TEXT",
                    "-extensions", "cpp,h", "-I", ROOT, *extra,
                    *[os.path.join(ROOT, d) for d in SOURCE_DIRS], "-ts", ts], check=True)


def fill_english_sources(ts):
    with open(ts, encoding="utf-8") as f:
        text = f.read()

    def same(match):
        source = match.group("source")
        if HANGUL.search(source):
            return match.group(0)
        return f"{match.group(1)}<translation>{source}</translation>"

    with open(ts, "w", encoding="utf-8") as f:
        f.write(UNFINISHED.sub(same, text))


def report(ts):
    with open(ts, encoding="utf-8") as f:
        text = f.read()
    problems = []
    for message in re.finditer(r"<message>.*?</message>", text, re.S):
        source = re.search(r"<source>(.*?)</source>", message.group(0), re.S).group(1)
        flag = FLAGGED.search(message.group(0))
        if flag:
            kind = "without English" if flag.group(1) == "unfinished" else "no longer used"
            problems.append(f"{kind}: {source}")
        elif HANGUL.search(re.search(r"<translation>(.*?)</translation>", message.group(0),
                                     re.S).group(1)):
            problems.append(f"Korean left in the English: {source}")
    return problems


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "update":
        lupdate(CATALOGUE, "-no-obsolete")
        fill_english_sources(CATALOGUE)
        for line in report(CATALOGUE):
            print(line)
        return 0
    if command == "check":
        with tempfile.TemporaryDirectory() as scratch:
            copy = os.path.join(scratch, "keyloom_en.ts")
            shutil.copyfile(CATALOGUE, copy)
            lupdate(copy)
            problems = report(copy)
        for line in problems:
            print(line)
        if problems:
            print(f"{len(problems)} texts of {CATALOGUE} need work: run tools/translations.py "
                  "update and give each Korean text its English (translations/README.md)")
            return 1
        print("translations: complete")
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
