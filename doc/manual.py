#!/usr/bin/env python3
"""Make the text of --help and --version from the manual page.

Usage: manual.py PAGE OUTPUT.h

OUTPUT.h is a C++ header with the two texts; --version's is the version
that the page's title line names.

The help text is the page's NAME, SYNOPSIS and OPTIONS sections as plain
text. Those sections may use only the few requests and escapes read here;
anything else there stops the build rather than showing up garbled.
"""

import re
import sys
import textwrap

WIDTH = 79
HELP_SECTIONS = ("NAME", "SYNOPSIS", "OPTIONS")
# Requests that set their arguments in one font, joined by spaces, or in
# alternating fonts, joined without.
ONE_FONT = {"B", "I"}
ALTERNATING = {"BR", "RB", "BI", "IB", "IR", "RI"}
# Escapes, by what follows the backslash, and their plain text.
ESCAPES = {"fB": "", "fI": "", "fR": "", "fP": "", "-": "-", "e": "\\",
           "&": ""}
ESCAPE = re.compile(r"\\(f[BIRP]|-|e|&)")


def arguments(rest):
    """A request's arguments: words, or text between double quotes."""
    return [m.group(1) if m.group(1) is not None else m.group(2)
            for m in re.finditer(r'"([^"]*)"|(\S+)', rest)]


def plain(text, where):
    if "\\" in ESCAPE.sub("", text):
        sys.exit("manual.py: an escape the help text cannot show, in %s: %r"
                 % (where, text))
    return ESCAPE.sub(lambda m: ESCAPES[m.group(1)], text)


def sections(page):
    """The help sections as lists of blocks: ("text", words), ("break",),
    ("paragraph",) and ("tag", words) for the line after .TP."""
    found = {}
    current = None
    tag_next = False
    for number, line in enumerate(page.splitlines(), 1):
        where = "line %d" % number
        if line.startswith('.\\"'):
            continue
        if line.startswith(".SH"):
            name = " ".join(arguments(line[3:]))
            current = found.setdefault(name, []) if name in HELP_SECTIONS \
                else None
            continue
        if current is None:
            continue
        if line.startswith("."):
            request, _, rest = line[1:].partition(" ")
            if request == "br":
                current.append(("break",))
                continue
            if request in ("PP", "P", "LP"):
                current.append(("paragraph",))
                continue
            if request == "TP":
                tag_next = True
                continue
            if request in ONE_FONT:
                text = " ".join(arguments(rest))
            elif request in ALTERNATING:
                text = "".join(arguments(rest))
            else:
                sys.exit("manual.py: request .%s is not read for the help "
                         "text (%s)" % (request, where))
        else:
            text = line
        text = plain(text, where)
        if tag_next:
            current.append(("tag", text))
            tag_next = False
        elif current and current[-1][0] == "text":
            current[-1] = ("text", current[-1][1] + " " + text)
        else:
            current.append(("text", text))
    missing = [name for name in HELP_SECTIONS if name not in found]
    if missing:
        sys.exit("manual.py: no section " + ", ".join(missing))
    return found


def fill(text, indent):
    return textwrap.fill(text, WIDTH, initial_indent=indent,
                         subsequent_indent=indent, break_long_words=False,
                         break_on_hyphens=False)


def help_text(page):
    found = sections(page)
    # NAME is "ravelune - what it does".
    summary = " ".join(block[1] for block in found["NAME"]
                       if block[0] == "text").split(" - ", 1)[1]
    usage = [block[1] for block in found["SYNOPSIS"] if block[0] == "text"]
    lines = ["Usage: " + usage[0]] + ["  or:  " + u for u in usage[1:]]
    lines += [summary[0].upper() + summary[1:] + ".", "", "Options:"]
    previous = None
    for block in found["OPTIONS"]:
        if block[0] == "tag":
            lines.append("  " + block[1])
        elif block[0] == "text":
            # Text right after a tag is that option's.
            lines.append(fill(block[1], "      " if previous == "tag" else ""))
        elif block[0] == "paragraph":
            lines.append("")
        previous = block[0]
    lines += ["", fill("The manual page ravelune(1) says more: the "
                       "environment, the exit status and the files.", "")]
    return "\n".join(lines) + "\n"


def version_line(page):
    title = next(line for line in page.splitlines() if line.startswith(".TH"))
    return arguments(title[3:])[3]


def write_header(page, output):
    usage = help_text(page)
    delimiter = "manual"
    if ")%s\"" % delimiter in usage:
        sys.exit("manual.py: the help text holds its own delimiter")
    with open(output, "w", encoding="utf-8") as f:
        f.write("// Made by doc/manual.py from the manual page.\n"
                "#ifndef PROGRAM_MANUAL_H_\n#define PROGRAM_MANUAL_H_\n\n"
                "namespace program_manual {\n\n"
                "inline constexpr char kUsage[] = R\"%s(%s)%s\";\n"
                "inline constexpr char kVersion[] = \"%s\";\n\n"
                "}  // namespace program_manual\n\n"
                "#endif  // PROGRAM_MANUAL_H_\n"
                % (delimiter, usage, delimiter, version_line(page)))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        page = f.read()
    write_header(page, sys.argv[2])


if __name__ == "__main__":
    main()
