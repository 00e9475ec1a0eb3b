#!/usr/bin/env python3
"""Checks the help window's plain text against the README's tables: every row
of every table in the sections it takes is there, with no other text between
its cells, and in each table every row's cells start at the same columns.

usage: help-columns.py README.md HelpText.h
"""
import re
import sys

SECTIONS = ("The formula language", "Messages")


def readme_tables(readme):
    """The tables of the help's sections: lists of rows, each a list of cells."""
    tables, table, inside = [], [], False
    for line in readme.splitlines():
        if line.startswith("## "):
            inside = line[3:] in SECTIONS
        if inside and line.startswith("|"):
            if not re.fullmatch(r"\|[-:| ]+\|", line):
                table.append([cell.strip() for cell in line.strip().strip("|").split("|")])
        elif table:
            tables.append(table)
            table = []
    if table:
        tables.append(table)
    return tables


def shown_text(header):
    match = re.search(r'kHelpPlainText = R"HELP\((.*?)\)HELP"', header, re.S)
    if not match:
        sys.exit("no kHelpPlainText in the header")
    return match.group(1).splitlines()


def columns(line, cells):
    """The columns at which `cells` start in `line`, or None unless the line is
    those cells alone, in order, with blanks between them."""
    starts, at = [], 0
    for cell in cells:
        found = line.find(cell, at)
        if found < 0 or line[at:found].strip():
            return None
        starts.append(found)
        at = found + len(cell)
    return starts if not line[at:].strip() else None


def main():
    readme = open(sys.argv[1], encoding="utf-8").read()
    lines = shown_text(open(sys.argv[2], encoding="utf-8").read())
    tables = readme_tables(readme)
    if len(tables) < 3:
        sys.exit(f"the README's help sections hold {len(tables)} tables, not 3")
    faults, next_line = [], 0
    for table in tables:
        table_columns = None
        for cells in table:
            for number in range(next_line, len(lines)):
                starts = columns(lines[number], cells)
                if starts is not None:
                    break
            else:
                faults.append(f"no line shows the row {' | '.join(cells)}")
                continue
            next_line = number + 1
            if table_columns is None:
                table_columns = starts
            elif starts != table_columns:
                faults.append(f"line {number + 1} starts its cells at {starts}, "
                              f"its table at {table_columns}: {lines[number]}")
    for fault in faults:
        print(fault)
    rows = sum(len(table) for table in tables)
    print(f"{len(tables)} tables, {rows} rows: {'aligned' if not faults else 'NOT aligned'}")
    return 1 if faults else 0


sys.exit(main())
