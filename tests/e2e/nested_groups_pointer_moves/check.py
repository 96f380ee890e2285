"""Pointer moves over a document of 30,000 nested groups cost what the
nesting holds, not its square: the run ends well inside the case's time
limit, and the saved document keeps every group and adds the new line.

check.py HOST OUT_DIR
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEPTH = 30000
STYLE = {"color": 0, "dash": 0, "name": "Normal", "width": 0.0}


def main():
    host, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    # Group 1 holds group 2, which holds group 3 ... the last holds a line.
    elements = [{"id": i + 1, "kind": "group", "owner": i, "geometry": {}, "style": STYLE} for i in range(DEPTH)]
    elements.append({"id": DEPTH + 1, "kind": "line", "owner": DEPTH,
                     "geometry": {"start": [10.0, 10.0], "end": [60.0, 40.0]}, "style": STYLE})
    document = os.path.join(out, "nested.json")
    with open(document, "w") as file:
        json.dump({"format": "sketch-document/1", "elements": elements, "nextId": DEPTH + 2}, file)
    saved = os.path.join(out, "saved.json")
    env = dict(os.environ, SKETCH_HOST_PREFERENCES=os.path.join(out, "preferences.json"))
    subprocess.run([host, "--load", document, "--save", saved, os.path.join(HERE, "moves.txt")], check=True, env=env,
                   timeout=60)
    with open(saved) as file:
        kinds = [element["kind"] for element in json.load(file)["elements"]]
    if kinds.count("group") != DEPTH or kinds.count("line") != 2:
        print(f"saved {kinds.count('group')} groups and {kinds.count('line')} lines")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
