#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root or with sudo), configures and builds Quorvel.
#   tools/build.sh run    build everything and start Qv13 on the default installation tree
#   tools/build.sh test   build everything and run every test through CTest
set -euo pipefail
mode="${1:-}"
case "$mode" in run|test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libdds-dev
  kdegames-card-data-kf5 fonts-liberation fonts-dejavu-core fonts-ipafont-gothic
  xdg-utils)
# Yardsticks the tests compare with, and the virtual display they may use.
[ "$mode" = test ] && packages+=(dealer xvfb xauth)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Each stage's wall time and the CPU time of its commands (user and system, from the
# shell's finished children), when it ends and again in a summary at exit, so that a slow
# run shows where its time went.
cpu_centis() {  # this shell's children's CPU time so far, in hundredths of a second
  local stat; read -r stat < "/proc/$$/stat"; set -- ${stat##*) }
  echo $(( (${14} + ${15}) * 100 / $(getconf CLK_TCK) ))
}
started=$SECONDS stage_start=$SECONDS stage_cpu=$(cpu_centis) stage_name="" stage_times=()
stage() {
  local now=$SECONDS cpu; cpu=$(cpu_centis)
  if [ -n "$stage_name" ]; then
    stage_times+=("$(printf '%-20s %5d s wall %6d s CPU' "$stage_name" $((now - stage_start)) \
      $(((cpu - stage_cpu) / 100)))")
    printf '== %s %s: %d s wall, %d s CPU (total %d s)\n' "$(date +%T)" "$stage_name" \
      $((now - stage_start)) $(((cpu - stage_cpu) / 100)) $((now - started))
  fi
  stage_name="$1" stage_start=$now stage_cpu=$cpu
  if [ -n "$stage_name" ]; then printf '== %s %s\n' "$(date +%T)" "$stage_name"; fi
}
stage_summary() {
  local status=$?
  stage ""
  if [ ${#stage_times[@]} -gt 0 ]; then
    if [ $status -eq 0 ]; then echo "== stage times:"; else echo "== stage times (failed):"; fi
    printf '==   %s\n' "${stage_times[@]}"
    printf '==   %-20s %5d s wall %6d s CPU\n' total $((SECONDS - started)) $(($(cpu_centis) / 100))
  fi
  return $status
}
trap stage_summary EXIT

build="${QUORVEL_BUILD_DIR:-build}"
stage "configure and build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"

if [ "$mode" = run ]; then
  exec "$build/Quorvel/prog/Qv13"
fi
# Two tests more than the cores: a few tests mostly wait (for the other programs they start
# and for the network's timers), and the cores work meanwhile. A test that hangs fails at
# its time limit, with its name, instead of running out the clock.
jobs=$(($(nproc) + 2))
stage "tests"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

# The core libraries' tests again under AddressSanitizer and UBSan, with the standard
# library's assertions (QUORVEL_SANITIZE sets all three): the file readers, the engine and the
# compiler take outside data, and a read past a buffer or an array's end must fail the run.
# Whole tournaments played to the end (game_flow) are the game's flow, not its readers: they
# run in the plain stage only. The sanitized tree builds only what these tests link.
asan="$build-asan"
stage "sanitized build"
core=(platform rules state game engine scoring records compiler network manager)
cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE=ON \
  -DQUORVEL_BENCH=OFF
# The list is read whole first: under pipefail, "grep -q" closing the pipe early would fail.
all_targets=$(ninja -C "$asan" -t targets all)
targets=()
for name in "${core[@]}"; do
  grep -q "^tests_$name:" <<<"$all_targets" && targets+=("tests_$name")
done
# The fuzz targets' fixed runs carry the core labels too: build them for that run.
while read -r target; do
  targets+=("$target")
done < <(grep -o '^fuzz_[a-z_]*:' <<<"$all_targets" | tr -d ':')
cmake --build "$asan" --target "${targets[@]}"
labels=$(IFS='|'; echo "${core[*]}")
stage "sanitized tests"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$asan" --output-on-failure -j "$jobs" \
  --timeout 600 -L "^($labels)\$"
