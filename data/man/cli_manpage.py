#!/usr/bin/env python3
"""Writes the keyloom-cli manual page: the hand-written parts of TEMPLATE around a COMMANDS
section made from the tool's own help texts, so the page lists what the tool accepts.

cli_manpage.py KEYLOOM_CLI TEMPLATE OUTPUT
"""
import re
import subprocess
import sys

COLUMN = 30  # where the help texts start an option's description


def help_text(cli, *command):
    out = subprocess.run([cli, *command, "--help"], check=True, capture_output=True, text=True)
    return out.stdout


def roff(text):
    """Plain text as roff: backslashes doubled, minus signs marked, no line starting a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def entries(lines):
    """(name, description) of a help section's lines. A name that reaches the description
    column stands on its own line, and its description follows on the next, indented."""
    items = []
    for line in lines:
        if not line.strip():
            continue
        if not line.startswith("   "):
            if len(line) > COLUMN and line[COLUMN - 1] == " ":
                items.append([line[:COLUMN].strip(), line[COLUMN:].strip()])
            else:
                items.append([line.strip(), ""])
        elif items:
            items[-1][1] = (items[-1][1] + " " + line.strip()).strip()
    return items


def command_section(cli, command):
    text = help_text(cli, command)
    lines = text.splitlines()
    summary = lines[0].strip() if lines else ""
    usage = next((l for l in lines if l.startswith("Usage:")), "")
    usage = re.sub(r"^Usage: \S+", "keyloom-cli", usage)
    out = [".SS " + roff(command), roff(summary), ".PP", ".B " + roff(usage)]
    section = None
    groups = {}
    for line in lines:
        if re.match(r"^[A-Z][A-Za-z]*:$", line):
            section = line[:-1]
            groups[section] = []
        elif section and line.startswith("  "):
            groups[section].append(line)
    for heading in ("Positionals", "Options"):
        for name, desc in entries(groups.get(heading, [])):
            if name.startswith("-h,--help"):
                continue
            out += [".TP", ".B " + roff(name), roff(desc) if desc else ""]
    return [l for l in out if l != ""]


def main():
    cli, template, output = sys.argv[1:4]
    top = help_text(cli).splitlines()
    commands = []
    in_list = False
    for line in top:
        if line.strip() == "Subcommands:":
            in_list = True
        elif in_list and line.startswith("  "):
            commands.append(line.split()[0])
    if not commands:
        sys.exit("cli_manpage.py: no commands in the help text of " + cli)
    body = []
    for command in commands:
        body += command_section(cli, command)
    with open(template, encoding="utf-8") as f:
        page = f.read()
    page = page.replace("@KEYLOOM_CLI_COMMANDS@", "\n".join(body))
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
