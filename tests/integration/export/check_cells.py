"""Reads a workbook with openpyxl and compares cells: check_cells.py FILE 'sheet!A2=text' ...

'sheet!A2=' expects an empty cell; 'sheet!A1:bold' expects a bold caption;
'sheet!#A=width' expects at least that column width; 'sheets=a,b,c' the sheet names."""
import sys

import openpyxl

wb = openpyxl.load_workbook(sys.argv[1])
bad = []
for arg in sys.argv[2:]:
    if arg.startswith("sheets="):
        want = arg[len("sheets="):].split(",")
        if wb.sheetnames != want:
            bad.append(f"sheets {wb.sheetnames} != {want}")
        continue
    sheet, rest = arg.split("!", 1)
    ws = wb[sheet]
    if rest.endswith(":bold"):
        ref = rest[:-len(":bold")]
        if not ws[ref].font.bold:
            bad.append(f"{sheet}!{ref} is not bold")
    elif rest.startswith("#"):
        col, width = rest[1:].split("=")
        got = ws.column_dimensions[col].width or 0
        if got < float(width):
            bad.append(f"{sheet} column {col} width {got} < {width}")
    else:
        ref, want = rest.split("=", 1)
        got = ws[ref].value
        if want == "" and got is None:
            continue
        if got != want or not isinstance(got, str):
            bad.append(f"{sheet}!{ref}: {got!r} != {want!r}")
for b in bad:
    print(b, file=sys.stderr)
sys.exit(1 if bad else 0)
