#!/usr/bin/python3
"""Describes the bodies of a SAT file as ezdxf's ACIS reader sees them: one
line per body with its face and vertex counts and its bounding box, so a
test can check that a file read back the same. Run with Debian's system
Python:

    /usr/bin/python3 tests/data/sat/describe_bodies.py FILE.sat
"""
import sys

from ezdxf.acis import api as acis


def describe(path):
    with open(path, encoding="utf-8") as file:
        bodies = acis.load(file.read())
    for body in bodies:
        for mesh in acis.mesh_from_body(body):
            xs, ys, zs = zip(*((v.x, v.y, v.z) for v in mesh.vertices))
            box = " ".join(f"{value:.6g}" for value in (min(xs), min(ys), min(zs), max(xs), max(ys), max(zs)))
            print(f"body faces={len(mesh.faces)} vertices={len(mesh.vertices)} box={box}")


describe(sys.argv[1])
