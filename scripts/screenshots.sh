#!/bin/sh
# Renders the desktop tool's main window for every page kind, and its own
# dialogs, into docs/screenshots/*.png without a display.
set -e
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
[ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$BUILD" --target frame_screenshots
QT_QPA_PLATFORM=offscreen "$BUILD/tests/gui/frame/frame_screenshots" docs/screenshots
