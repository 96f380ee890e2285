#!/usr/bin/env bash
# Builds the project and runs the sample session of the host program: a
# small part outline drawn with the placement commands, saved as a document,
# a picture and the view's raster.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"

out="$root/build"
# The session starts from default options and never touches the user's own.
export SKETCH_HOST_PREFERENCES="$out/sample-preferences.json"
rm -f "$SKETCH_HOST_PREFERENCES"
"$out/bin/sketch-host" --save "$out/sample.json" --svg "$out/sample.svg" --png "$out/sample.png" \
  --log "$out/sample.log" "$root/app/samples/sample.script"
echo "The sample session wrote:"
echo "  $out/sample.json   the document: every element with its geometry and style"
echo "  $out/sample.svg    the picture of the view"
echo "  $out/sample.png    the view's raster"
echo "  $out/sample.log    what the session showed, in order"
