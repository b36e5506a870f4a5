#!/usr/bin/env bash
# Times the whole game headless on the Release build: the chain of content/playthroughs/WholeGame.txt
# played once with `game play --timings`, which prints each scene's frame median, 99th percentile and
# worst frame (named by what the frame did), the scene-load, checkpoint and autosave frames, and the
# run's peak memory. Usage: bash bench/whole-game.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
mapfile -t scripts < <("$root/scripts/whole-game-scripts")
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$build/app/game" --content "$root/content" --data "$data" play "${scripts[@]}" --timings --quiet | sed -n '/^timings/,$p'
