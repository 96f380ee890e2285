"""A drag across a view full of elements: the saved document and the picture
must be those of the same drag over the small document alone, with the
elements it did not touch added (their picture drawn afresh).

check.py HOST OUT_DIR: runs the host three times in OUT_DIR and compares.
"""
import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
STYLE = {"color": 0, "dash": 0, "name": "Normal", "width": 0.0}
# Where the drag starts and ends: nothing lies near enough to be inferred.
DRAG_ENDS = [(50.0, 50.0), (350.0, 250.0)]


def scatter(seed):
    state = seed
    while True:
        state = (state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        yield (state >> 11) / 9007199254740992.0


def untouched_elements(first_id, count):
    """Lines, circles, arcs and ellipses over and beyond the view."""
    numbers = scatter(5)
    elements = []
    while len(elements) < count:
        x, y = -200 + 800 * next(numbers), -200 + 700 * next(numbers)
        size = min(60.0, 0.5 * 1000 ** next(numbers))
        turn = 2 * math.pi * next(numbers)
        if any(math.hypot(x - ex, y - ey) < size + 20 for ex, ey in DRAG_ENDS):
            continue
        kind = ["line", "circle", "arc", "ellipse"][len(elements) % 4]
        geometry = {
            "line": {"start": [x, y], "end": [x + size * math.cos(turn), y + size * math.sin(turn)]},
            "circle": {"center": [x, y], "orientation": 0.0, "radius": size / 2, "sense": "counterclockwise"},
            "arc": {"center": [x, y], "radius": size / 2, "sense": "counterclockwise", "startAngle": turn,
                    "sweepAngle": 2.0},
            "ellipse": {"center": [x, y], "orientation": turn, "primaryRadius": size / 2,
                        "secondaryRadius": size / 5, "sense": "counterclockwise"},
        }[kind]
        elements.append({"id": first_id + len(elements), "kind": kind, "owner": 0, "geometry": geometry,
                         "style": STYLE})
    return elements


def run(host, out, name, document, script):
    path = os.path.join(out, name)
    with open(path + "-input.json", "w") as file:
        json.dump(document, file)
    env = dict(os.environ, SKETCH_HOST_PREFERENCES=os.path.join(out, "preferences.json"))
    subprocess.run([host, "--load", path + "-input.json", "--save", path + ".json", "--png", path + ".png", script],
                   check=True, env=env)
    with open(path + ".json") as saved, open(path + ".png", "rb") as picture:
        return json.load(saved), picture.read()


def main():
    host, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    drag = os.path.join(HERE, "drag.txt")
    with open(os.path.join(HERE, "input-small.json")) as file:
        small = json.load(file)
    untouched = untouched_elements(small["nextId"], 3000)
    # The drag's new line takes the same id in both documents.
    next_id = small["nextId"] + len(untouched)
    small["nextId"] = next_id
    many = dict(small, elements=small["elements"] + untouched)

    small_saved, _ = run(host, out, "small", small, drag)
    many_saved, many_picture = run(host, out, "many", many, drag)
    expected = dict(small_saved, elements=sorted(small_saved["elements"] + untouched, key=lambda e: e["id"]))
    expected_saved, expected_picture = run(host, out, "expected", expected, os.path.join(HERE, "show.txt"))

    failures = []
    if len(small_saved["elements"]) != len(small["elements"]) + 1:
        failures.append("the drag over the small document did not add one line")
    if many_saved != expected_saved:
        failures.append("the saved document differs from the small drag's plus the untouched elements")
    if many_picture != expected_picture:
        failures.append("the picture differs from a fresh picture of that document: see " + out)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
