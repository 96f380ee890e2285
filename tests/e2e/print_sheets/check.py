"""Printing a drawing's sheets with the file printer: what each script leaves
on disk and in the log. A case names its script, an optional document to
load, and what must hold of the files and the log afterwards.

check.py HOST OUT_DIR: runs every case in OUT_DIR and reports the failures.
"""
import json
import os
import re
import struct
import subprocess
import sys
import zlib

STYLE = {"color": 0, "dash": 0, "name": "Normal", "width": 0.0}
# A dark pixel: a drawn line's core, not its antialiased fringe.
DARK = 128


def sheet(name, kind, scale):
    return {"name": name, "kind": kind, "width": 210.0, "height": 297.0, "sizeMode": 29, "scaleMode": -1,
            "scale": scale, "margins": [0.0, 0.0, 0.0, 0.0], "units": 1, "precision": 2}


def line(element_id, start, end, on_sheet):
    return {"id": element_id, "kind": "line", "owner": 0, "style": STYLE, "sheet": on_sheet,
            "geometry": {"start": start, "end": end}}


# One working sheet at 1:2 with a 100 mm line across it at y = 100.
HALF_SCALE = {
    "format": "sketch-document/1", "nextId": 2, "activeSheet": "Sheet1",
    "sheets": [sheet("Sheet1", "working", [1.0, 2.0]), sheet("Background", "background", [1.0, 1.0])],
    "elements": [line(1, [20.0, 100.0], [120.0, 100.0], 0)],
}

# Three working sheets, each with a line across it at its own height.
THREE_SHEETS = {
    "format": "sketch-document/1", "nextId": 4, "activeSheet": "Sheet1",
    "sheets": [sheet("Sheet1", "working", [1.0, 1.0]), sheet("Sheet2", "working", [1.0, 1.0]),
               sheet("Sheet3", "working", [1.0, 1.0]), sheet("Background", "background", [1.0, 1.0])],
    "elements": [line(1, [20.0, 250.0], [180.0, 250.0], 0), line(2, [20.0, 150.0], [180.0, 150.0], 1),
                 line(3, [20.0, 50.0], [180.0, 50.0], 2)],
}


def png_rows(path):
    """The picture's rows of grey levels (8-bit RGB or RGBA, as cairo writes)."""
    with open(path, "rb") as file:
        data = file.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is no PNG"
    position, chunks, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        position += 12 + length
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6), "unexpected PNG format in " + path
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                row[i] = (row[i] + near[2]) & 0xFF
        rows.append([min(row[x * channels:x * channels + 3]) for x in range(width)])
        previous = row
    return width, height, rows


def longest_dark_row(path):
    """(row, dark pixels) of the row with the most dark pixels."""
    _, _, rows = png_rows(path)
    counts = [sum(1 for grey in row if grey < DARK) for row in rows]
    best = max(range(len(counts)), key=counts.__getitem__)
    return best, counts[best]


def ink_row(path):
    """The mean row of the picture's ink, each pixel weighed by its darkness;
    None for a blank page."""
    _, _, rows = png_rows(path)
    ink = [sum(255 - grey for grey in row) for row in rows]
    total = sum(ink)
    return sum(y * weight for y, weight in enumerate(ink)) / total if total else None


def pdf_pages(path):
    with open(path, "rb") as file:
        text = file.read().decode("latin-1")
    pages = re.findall(r"/Type\s*/Page\b(?!s)", text)
    boxes = [(float(w), float(h)) for w, h in re.findall(r"/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]", text)]
    return len(pages), boxes


def check_three_a4_pages(out, log):
    count, boxes = pdf_pages(os.path.join(out, "sheets.pdf"))
    failures = [] if count == 3 else ["the PDF has %d pages, not 3" % count]
    if [(round(w, 1), round(h, 1)) for w, h in boxes] != [(595.3, 841.9)] * 3:
        failures.append("the pages are not three A4 pages of 595.3 x 841.9 points: %s" % boxes)
    return failures


def check_pages_in_sheet_order(out, log):
    # Each sheet's line lies higher on the paper than the one before it.
    rows = [ink_row(os.path.join(out, "order-%d.png" % page)) for page in (1, 2, 3)]
    if None in rows:
        return ["a page is blank: ink at rows %s" % rows]
    failures = [] if rows[0] < rows[1] < rows[2] else ["the pages are not in sheet order: ink at rows %s" % rows]
    if os.path.exists(os.path.join(out, "order-4.png")):
        failures.append("a fourth page was printed")
    return failures


def check_half_scale_line(out, log):
    if os.path.exists(os.path.join(out, "half-2.png")):
        return ["one sheet printed more than one page"]
    _, length = longest_dark_row(os.path.join(out, "half-1.png"))
    return [] if abs(length - 197) <= 2 else ["the 100 mm line at 1:2 is %d pixels at 100 dpi, not 197 +- 2" % length]


def check_nothing_printed(expected_log_line):
    def check(out, log):
        failures = []
        if any(entry.endswith((".pdf", ".png")) for entry in os.listdir(out)):
            failures.append("a file was printed")
        if expected_log_line not in log:
            failures.append("the log lacks: " + expected_log_line)
        return failures
    return check


# Each case: its name, the document loaded, the script, the exit status (a
# command that fails ends the script) and the check of what it left.
CASES = [
    ("three_sheets_pdf", THREE_SHEETS, ["printer @OUT@/sheets.pdf", "dialog press OK", "run Print1d"], 0,
     check_three_a4_pages),
    ("pages_in_sheet_order", THREE_SHEETS, ["printer @OUT@/order.png 9 50", "dialog press OK", "run Print1d"], 0,
     check_pages_in_sheet_order),
    ("half_scale_png", HALF_SCALE, ["printer @OUT@/half.png 9 100", "dialog press OK", "run Print1d"], 0,
     check_half_scale_line),
    ("cancel", THREE_SHEETS, ["printer @OUT@/cancelled.pdf", "dialog press CANCEL", "run Print1d"], 0,
     check_nothing_printed("command: done Print1d")),
    ("no_answer", THREE_SHEETS, ["printer @OUT@/unanswered.pdf", "run Print1d"], 0,
     check_nothing_printed("dialog: close CANCEL")),
    ("no_printer", THREE_SHEETS, ["run Print1d"], 1,
     check_nothing_printed("command: failed Print1d: 0x80041008")),
]


def main():
    host, out = sys.argv[1], sys.argv[2]
    failures = []
    for name, document, statements, status, check in CASES:
        case_out = os.path.join(out, name)
        os.makedirs(case_out, exist_ok=True)
        for entry in os.listdir(case_out):
            os.remove(os.path.join(case_out, entry))
        with open(os.path.join(case_out, "input.json"), "w") as file:
            json.dump(document, file)
        with open(os.path.join(case_out, "script.txt"), "w") as file:
            file.write("\n".join(statements).replace("@OUT@", case_out) + "\n")
        env = dict(os.environ, SKETCH_HOST_PREFERENCES=os.path.join(case_out, "preferences.json"))
        log_path = os.path.join(case_out, "actual.log")
        run = subprocess.run([host, "--load", os.path.join(case_out, "input.json"), "--log", log_path,
                              os.path.join(case_out, "script.txt")], env=env, capture_output=True, text=True)
        if run.returncode != status:
            failures.append("%s: exit status %d, expected %d\n%s" % (name, run.returncode, status, run.stderr))
            continue
        with open(log_path) as file:
            log = file.read()
        failures += ["%s: %s" % (name, failure) for failure in check(case_out, log)]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
