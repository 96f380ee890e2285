#!/usr/bin/env bash
# Builds the project and runs a sample session of the host program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
"$root/build/bin/sketch-host" --log "$root/build/sample.log" "$root/app/samples/sample.script"
cat "$root/build/sample.log"
