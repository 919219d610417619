#!/bin/sh
# Deals per second of the Debian program `dealer`, as a yardstick for the engine's dealer
# benchmarks (bench/dealer_bench.cpp): unrestricted deals, and deals with North 15-17
# high-card points and a balanced shape (4-3-3-3, 4-4-3-2 or 5-3-3-2). Run by hand:
#   tools/dealer_rates/dealer_rates.sh [seed]
set -eu
dealer=${DEALER:-/usr/games/dealer}
seed=${1:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'generate 1000000\nproduce 1000000\naction average hcp(north)\n' >"$work/open.dl"
printf '%s\n' 'generate 100000000' 'produce 100000' \
    'condition hcp(north) >= 15 && hcp(north) <= 17 && shape(north, any 4333 + any 4432 + any 5332)' \
    'action average hcp(north)' >"$work/balanced.dl"

for name in open balanced; do
    "$dealer" -s "$seed" "$work/$name.dl" >"$work/$name.out"
    generated=$(sed -n 's/^Generated \([0-9]*\) hands/\1/p' "$work/$name.out")
    produced=$(sed -n 's/^Produced \([0-9]*\) hands/\1/p' "$work/$name.out")
    seconds=$(sed -n 's/^Time needed *\([0-9.]*\) sec/\1/p' "$work/$name.out")
    awk -v n="$name" -v g="$generated" -v p="$produced" -v s="$seconds" 'BEGIN {
        printf "%-9s %9d deals in %6.3f s: %10.0f deals/s, %6.2f tries per deal\n",
               n, p, s, p / s, g / p }'
done
