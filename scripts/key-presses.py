#!/usr/bin/env python3
"""Finds program code that presses a key by number or by a named index.

A key's handler (name_Click, name_MouseDown, name_KeyPress ...) is run by its
control's event. Code that wants what a key does calls the named operation the
key runs (start_payment, issue_paid_receipt, pay_exact ...), never the handler
with a number in place of the touch (ckeylog_Click(1002)) nor with a named index
(ckeylog_Click(keypad_code::pay_exact)): such a call is listed with its file and
line, and the script fails.
  scripts/key-presses.py [FOLDER...]
Without folders it reads the whole source tree but tests/ and the build folders.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
EVENTS = ("Click|DblClick|DateClick|UpClick|DownClick|MouseDown|MouseUp|MouseMove|"
          "KeyPress|KeyDown|KeyUp|Change|GotFocus|LostFocus|Timer")
CALL = re.compile(r"\b(\w+_(?:%s))\s*\(([^()]*)\)" % EVENTS)
NUMBER = re.compile(r"^[-+]?\d+$")
NAMED = re.compile(r"^(?:\w+::)+\w+$")

def code_lines(text):
    """The lines without their comments and string literals."""
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    for line in text.split("\n"):
        line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
        yield line.split("//", 1)[0]


def presses(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(code_lines(f.read()), 1):
            for call in CALL.finditer(line):
                arguments = [a.strip() for a in call.group(2).split(",")]
                if any(NUMBER.match(a) or NAMED.match(a) for a in arguments):
                    yield number, call.group(0)


def main(argv):
    folders = argv or [d for d in sorted(os.listdir(ROOT))
                       if os.path.isdir(os.path.join(ROOT, d)) and d != "tests"
                       and not d.startswith((".", "build"))]
    found = 0
    for folder in folders:
        for dirpath, _dirs, names in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                for number, call in presses(path):
                    print("%s:%d: %s" % (os.path.relpath(path, ROOT), number, call))
                    found += 1
    if found:
        print("key-presses: %d call(s) of a key handler with a number or a named index in place of a touch"
              % found)
        return 1
    print("key-presses: no key handler is called with a number or a named index")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
