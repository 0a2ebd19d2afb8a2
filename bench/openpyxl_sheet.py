#!/usr/bin/python3
"""The workbook bench's yardstick: the 10,000 x 10 bordered sheet of bench_workbook.cpp written
and read with openpyxl. Usage: openpyxl_sheet.py write|read FILE [REPEATS]. Prints the fastest
run in milliseconds; exits 3 when openpyxl is not installed."""

import sys
import time

try:
    from openpyxl import Workbook, load_workbook
    from openpyxl.styles import Border, Side
except ImportError:
    print("python3-openpyxl is not installed")
    sys.exit(3)

ROWS = 10000
COLUMNS = 10


def value(r, c):
    kind = c % 4
    if kind == 0:
        return "NPL-%d" % r
    if kind == 1:
        return r * 1.5 + c
    if kind == 2:
        return "%d" % (r * c)
    return "05/03/2024"


def write(path):
    thin = Side(style="thin")
    border = Border(left=thin, right=thin, top=thin, bottom=thin)
    book = Workbook()
    sheet = book.active
    for r in range(1, ROWS + 1):
        for c in range(1, COLUMNS + 1):
            cell = sheet.cell(row=r, column=c, value=value(r, c))
            cell.border = border
    book.save(path)


def read(path):
    book = load_workbook(path)
    sheet = book.worksheets[0]
    return sheet.cell(row=ROWS, column=COLUMNS).value


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("write", "read"):
        print(__doc__)
        sys.exit(2)
    action = write if sys.argv[1] == "write" else read
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    best = None
    for _ in range(repeats):
        start = time.perf_counter()
        action(sys.argv[2])
        elapsed = (time.perf_counter() - start) * 1000.0
        best = elapsed if best is None else min(best, elapsed)
    print("%.1f" % best)


if __name__ == "__main__":
    main()
