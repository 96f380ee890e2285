#!/usr/bin/python3
"""SAT files through this project's part exchange beside ezdxf's reader, on
one large file made here of many bodies of several shapes. Prints the
in-process restore and save of the kernel (sat_benchmarks' RestoreSat and
SaveSat) and the whole import and export (ImportExportSat) against ezdxf's
load, and a sketch-host run that imports and exports the
file against a Python process that loads it with ezdxf. Run with Debian's
system Python, which has ezdxf, after building:

    /usr/bin/python3 tests/benchmarks/sat_side_by_side.py [--build build] [--bodies 950]
"""
import argparse
import json
import os
import pathlib
import random
import re
import subprocess
import sys
import tempfile
import time

from ezdxf.acis import api as acis
from ezdxf.math import Matrix44
from ezdxf.render import forms

ROOT = pathlib.Path(__file__).resolve().parents[2]
END_MARK = "End-of-ACIS-data"
REFERENCE = re.compile(r"\$(\d+)")


def mesh(rng, number):
    """One of six shapes, of random proportions, turned and placed at random."""
    kind = number % 6
    if kind == 0:
        shape = forms.cube(center=True)
        shape.scale(rng.uniform(1, 40), rng.uniform(1, 40), rng.uniform(1, 40))
    elif kind == 1:
        shape = forms.cylinder(count=rng.randint(3, 12), radius=rng.uniform(1, 20),
                               top_center=(0, 0, rng.uniform(1, 50)), caps=True)
    elif kind == 2:
        shape = forms.cone(count=rng.randint(3, 12), radius=rng.uniform(1, 20),
                           apex=(0, 0, rng.uniform(1, 50)), caps=True)
    elif kind == 3:
        shape = forms.sphere(count=rng.randint(4, 8), stacks=rng.randint(3, 4), radius=rng.uniform(1, 20), quads=True)
    elif kind == 4:
        shape = forms.torus(major_count=rng.randint(4, 6), minor_count=rng.randint(3, 4),
                            major_radius=rng.uniform(10, 30), minor_radius=rng.uniform(1, 5))
    else:
        star = forms.star(rng.randint(4, 9), rng.uniform(5, 15), rng.uniform(1, 4))
        shape = forms.extrude(star, [(0, 0, 0), (0, 0, rng.uniform(2, 20))], close=True, caps=True)
    shape.transform(Matrix44.chain(Matrix44.z_rotate(rng.uniform(0, 6.28)), Matrix44.x_rotate(rng.uniform(0, 6.28)),
                                   Matrix44.translate(*(rng.uniform(-1000, 1000) for _ in range(3)))))
    return shape


def make_file(path, bodies):
    """Writes the bodies with ezdxf's builder one at a time (its writer slows
    down badly with many bodies at once) and joins them into one file: the
    body records first, as a writer saving several bodies puts them."""
    rng = random.Random(17)
    heads, rests = [], []
    header = None
    next_record = bodies
    for number in range(bodies):
        lines = acis.export_sat([acis.body_from_mesh(mesh(rng, number))])
        header = lines[:3]
        records = [line for line in lines[3:] if not line.startswith(END_MARK)]
        base = next_record

        def moved(match, number=number, base=base):
            local = int(match.group(1))
            return "$%d" % (number if local == 0 else base + local - 1)

        heads.append(REFERENCE.sub(moved, records[0]))
        rests.extend(REFERENCE.sub(moved, record) for record in records[1:])
        next_record += len(records) - 1
    first = header[0].split()
    first[2] = str(bodies)
    # A fixed date keeps the file the same from run to run.
    dated = header[1][: header[1].rindex("@24 ")] + "@24 Mon Jan 05 10:00:00 2026 "
    text = "\n".join([" ".join(first) + " ", dated, header[2]] + heads + rests + [END_MARK]) + "\n"
    path.write_text(text)
    return next_record


def seconds_of(command, env=None, runs=1):
    """The shortest wall time of the command's runs, which must succeed."""
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True, env=env, stdout=subprocess.DEVNULL)
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build"), help="the build folder (default: build)")
    parser.add_argument("--bodies", type=int, default=950, help="bodies in the file (default 950, about 11 MB)")
    parser.add_argument("--runs", type=int, default=3, help="runs of each program; the fastest counts")
    options = parser.parse_args()
    binaries = pathlib.Path(options.build) / "bin"
    benchmark = binaries / "sat_benchmarks"
    host = binaries / "sketch-host"
    for program in (benchmark, host):
        if not program.exists():
            sys.exit(f"{program} is not built; run scripts/build.sh {options.build} first")

    with tempfile.TemporaryDirectory(prefix="sat-side-by-side-") as folder:
        folder = pathlib.Path(folder)
        sat = folder / "bodies.sat"
        records = make_file(sat, options.bodies)
        text = sat.read_text()
        megabytes = len(text) / (1 << 20)
        print(f"file: {sat.name}, {megabytes:.1f} MB, {options.bodies} bodies, {records} records")

        start = time.perf_counter()
        loaded = acis.load(text)
        ezdxf_load = time.perf_counter() - start
        if len(loaded) != options.bodies:
            sys.exit(f"ezdxf loaded {len(loaded)} bodies of {options.bodies}")
        print(f"ezdxf.acis.load in this process:        {ezdxf_load * 1000:10.1f} ms")

        env = dict(os.environ, SAT_BENCHMARK_FILE=str(sat), TMPDIR=str(folder))
        report = subprocess.run([str(benchmark), "--benchmark_format=json", f"--benchmark_repetitions={options.runs}"],
                                check=True, env=env, capture_output=True, text=True).stdout
        best = {}
        for run in json.loads(report)["benchmarks"]:
            if run.get("error_occurred"):
                sys.exit(f"sat_benchmarks' {run['name']} did not run: {run.get('error_message')}")
            if run.get("run_type") == "iteration":
                # The unit is milliseconds.
                best[run["run_name"]] = min(best.get(run["run_name"], float("inf")), run["real_time"] / 1000.0)
        in_process = best["ImportExportSat"]
        kernel = best["RestoreSat"] + best["SaveSat"]
        print(f"kernel restore and save in process:     {kernel * 1000:10.1f} ms")
        print(f"import and export in process:           {in_process * 1000:10.1f} ms")

        script = folder / "import_export.txt"
        script.write_text(f"import {sat}\nexport {folder / 'exported.sat'}\n")
        env["SKETCH_HOST_PREFERENCES"] = str(folder / "preferences.json")
        host_run = seconds_of([str(host), str(script)], env=env, runs=options.runs)
        print(f"sketch-host import and export, process: {host_run * 1000:10.1f} ms")
        loader = f"from ezdxf.acis import api; api.load(open({str(sat)!r}).read())"
        ezdxf_run = seconds_of([sys.executable, "-c", loader], runs=1)
        print(f"ezdxf load in a Python process:         {ezdxf_run * 1000:10.1f} ms")

    print(f"in process (kernel restore and save / ezdxf load): {ezdxf_load / kernel:6.1f} times faster")
    print(f"in process (import and export / ezdxf load):       {ezdxf_load / in_process:6.1f} times faster")
    print(f"as processes (sketch-host / ezdxf):                {ezdxf_run / host_run:6.1f} times faster")


if __name__ == "__main__":
    main()
