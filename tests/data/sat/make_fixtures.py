#!/usr/bin/python3
"""Writes the SAT fixtures of the part exchange tests with another program's
SAT writer (ezdxf's ACIS builder), so the tests read files this project did
not write. Run with Debian's system Python, which has ezdxf:

    /usr/bin/python3 tests/data/sat/make_fixtures.py
"""
import pathlib

from ezdxf.acis import api as acis
from ezdxf.math import Matrix44
from ezdxf.render import forms

HERE = pathlib.Path(__file__).resolve().parent


def cube():
    # A 10 mm cube with one corner at the origin.
    return forms.cube(center=False).scale_uniform(10.0)


def prism():
    # A triangular prism standing 8 mm high, beside the cube.
    mesh = forms.cylinder(count=3, radius=4.0, top_center=(0, 0, 8.0), caps=True)
    mesh.transform(Matrix44.translate(20.0, 5.0, 0.0))
    return mesh


def write(name, meshes):
    bodies = [acis.body_from_mesh(mesh) for mesh in meshes]
    lines = acis.export_sat(bodies)
    # The writer dates its header; a fixed date keeps the fixtures stable.
    lines[1] = lines[1][: lines[1].rindex("@24 ")] + "@24 Mon Jan 05 10:00:00 2026 "
    (HERE / name).write_text("\n".join(lines) + "\n")


write("cube.sat", [cube()])
write("prism.sat", [prism()])
write("cube_and_prism.sat", [cube(), prism()])
