#!/usr/bin/python3
"""Times ezdxf's SAT reader on the file sat_benchmarks leaves in the
temporary folder, for a side-by-side figure with the host's reader. Run by
hand after sat_benchmarks, with Debian's system Python:

    /usr/bin/python3 tests/benchmarks/ezdxf_sat_speed.py [FILE]
"""
import os
import sys
import tempfile
import time

from ezdxf.acis import api as acis

path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(tempfile.gettempdir(), "sat_benchmark.sat")
with open(path, encoding="utf-8") as file:
    text = file.read()
start = time.perf_counter()
bodies = acis.load(text)
seconds = time.perf_counter() - start
megabytes = len(text.encode("utf-8")) / (1 << 20)
print(f"ezdxf.acis.load: {len(bodies)} bodies, {megabytes:.1f} MB in {seconds:.2f} s = {megabytes / seconds:.2f} MB/s")
