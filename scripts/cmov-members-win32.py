#!/usr/bin/env python3
"""Counts the cmov instructions of a linked Windows program by the input file (archive member
or object) that brought each one, from the program's link map and its disassembly.
  scripts/cmov-members-win32.py OBJDUMP PROGRAM MAP"""
import bisect
import re
import subprocess
import sys


def text_ranges(map_path):
    """(start, end, input file) of every code section placed in the program."""
    ranges = []
    pending = None
    section = re.compile(r"^ (\.text\S*)(?:\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*))?$")
    continued = re.compile(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
    with open(map_path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\n")
            found = section.match(line)
            if found and found.group(2):
                ranges.append((int(found.group(2), 16), int(found.group(3), 16), found.group(4)))
                pending = None
            elif found:
                pending = True
            elif pending:
                found = continued.match(line)
                if found:
                    ranges.append((int(found.group(1), 16), int(found.group(2), 16), found.group(3)))
                pending = None
    return sorted((start, start + size, name) for start, size, name in ranges if size > 0)


def main():
    objdump, program, map_path = sys.argv[1:4]
    ranges = text_ranges(map_path)
    starts = [start for start, _, _ in ranges]
    counts = {}
    total = 0
    disassembly = subprocess.run([objdump, "-d", program], check=True, capture_output=True,
                                 text=True).stdout
    for line in disassembly.splitlines():
        parts = line.split("\t")
        if len(parts) < 3 or not parts[2].startswith("cmov"):
            continue
        address = int(parts[0].strip().rstrip(":"), 16)
        total += 1
        index = bisect.bisect_right(starts, address) - 1
        name = "(outside any mapped section)"
        if index >= 0 and address < ranges[index][1]:
            name = ranges[index][2]
        counts[name] = counts.get(name, 0) + 1
    for name, count in sorted(counts.items(), key=lambda item: (-item[1], item[0])):
        print(f"{count:5d} {re.sub(r'^.*/', '', name)}")
    print(f"{total:5d} in all")


main()
