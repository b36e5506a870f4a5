#!/usr/bin/env bash
# Times the core test playthrough headless on the Release build: plays content/playthroughs/CoreTest.play
# ROUNDS times with `game play --timings` and prints each round's frame median, 99th percentile and
# worst frame with what that frame did (an autosave, a checkpoint, a scene load, or a plain frame),
# then the medians over the rounds. Usage: bash bench/coretest-frames.sh [ROUNDS] [BUILD_DIR]
# (default 5 rounds, build/release)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-5}"
build="${2:-$root/build/release}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
lines=()
for ((i = 1; i <= rounds; i++)); do
  rm -rf "$data"/*
  line="$("$build/app/game" --content "$root/content" --data "$data" play "$root/content/playthroughs/CoreTest.play" \
    --timings --quiet | grep -m1 '^  scene CoreTest:')"
  echo "round $i:${line#  scene CoreTest:}"
  lines+=("$line")
done
# "..., median M, 99th P, worst W (cause)": the medians of M, P and W over the rounds, and the causes seen.
printf '%s\n' "${lines[@]}" | awk '
  { for (i = 1; i <= NF; i++) {
      if ($i == "median") m[NR] = $(i + 1) + 0
      if ($i == "99th") p[NR] = $(i + 1) + 0
      if ($i == "worst") { w[NR] = $(i + 1) + 0; c = $(i + 2); gsub(/[(),]/, "", c); causes[c]++ } } }
  function med(a, n,   i, j, t, b) { for (i = 1; i <= n; i++) b[i] = a[i]
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (b[j] < b[i]) { t = b[i]; b[i] = b[j]; b[j] = t }
    return b[int((n + 1) / 2)] }
  END { printf "medians over %d rounds (ms): frame %.3f, 99th %.3f, worst %.3f; worst frame caused by:", NR, med(m, NR), med(p, NR), med(w, NR)
        for (c in causes) printf " %s x%d", c, causes[c]; printf "\n" }'
