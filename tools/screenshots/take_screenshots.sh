#!/usr/bin/env bash
# Saves PNGs of the main window at each screen class (normal and compact display) under a
# virtual X display.
#   tools/screenshots/take_screenshots.sh [build folder] [output folder]
set -euo pipefail
build="${1:-build}"
out="${2:-$build/screenshots}"
ninja -C "$build" table_screenshots quorvel_pictures quorvel_sounds >/dev/null
for display in normal compact; do
  xvfb-run -a -s "-screen 0 1600x1200x24" "$build/tools/table_screenshots" "$build/Quorvel" "$out" \
    "$([ "$display" = compact ] && echo compact || echo normal)"
done
ls "$out"
