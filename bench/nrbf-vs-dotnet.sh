#!/bin/sh
# The save codec against .NET's BinaryFormatter (the save tests' Mono peer) on three files: a typical
# save (the .NET-written fixture), a large save (50 scene objects) and the 1,000-object snapshot.
# Both sides run ROUNDS times, interleaved, so that a loaded machine slows both alike; the medians
# and the ratios (.NET time / this codec's time) are printed per file and direction.
#
#   bench/nrbf-vs-dotnet.sh BENCH PEER [ROUNDS]
#     BENCH: an optimised build's bench/bench_NrbfBench
#     PEER:  the peer program, <build>/tests/NrbfPeer.exe (built with the persistence tests)
set -eu
bench=$1
peer=$2
rounds=${3:-13}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$here/../tests/engine/serialization/fixtures/save-typical.wemosave" "$work/typical.wemosave"
NRBF_BENCH_FILE="$work/snapshot.wemosave" NRBF_BENCH_LARGE_FILE="$work/large.wemosave" \
    "$bench" --benchmark_filter=BM_NrbfReadTree --benchmark_min_time=0.01 >/dev/null 2>&1

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for r in $(seq "$rounds"); do
    for f in typical large snapshot; do
        file="$work/$f.wemosave"
        # This codec: microseconds per decode and per encode.
        NRBF_BENCH_INPUT="$file" "$bench" --benchmark_filter='BM_Nrbf(De|En)codeFile' --benchmark_min_time=0.3 \
            --benchmark_format=csv 2>/dev/null |
            awk -F, -v f="$f" '/DecodeFile/ { print f, "decode", $3 } /EncodeFile/ { print f, "encode", $3 }' \
                >>"$work/ours"
        # .NET: milliseconds, the mean of enough runs to take about as long.
        runs=200
        [ "$f" = snapshot ] && runs=5
        [ "$f" = large ] && runs=40
        mono "$peer" --time "$runs" "$file" |
            awk -v f="$f" '{ print f, "decode", $2 * 1000; print f, "encode", $5 * 1000 }' >>"$work/dotnet"
    done
done

printf '%-9s %-7s %12s %12s %7s\n' file way "codec (us)" ".NET (us)" ratio
for f in typical large snapshot; do
    for way in decode encode; do
        ours=$(awk -v f="$f" -v w="$way" '$1 == f && $2 == w { print $3 }' "$work/ours" | median)
        dotnet=$(awk -v f="$f" -v w="$way" '$1 == f && $2 == w { print $3 }' "$work/dotnet" | median)
        printf '%-9s %-7s %12.1f %12.1f %6.1fx\n' "$f" "$way" "$ours" "$dotnet" "$(echo "$dotnet $ours" | awk '{ print $1 / $2 }')"
    done
done
