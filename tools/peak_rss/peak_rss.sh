#!/usr/bin/env bash
# Measures the resident memory of Qv13 over one board: copies an installation tree, lets the
# computer take all four seats (no sound), starts Qv13 under /usr/bin/time -v on a private
# virtual X display, deals a practice board and steps it through the auction and the play
# until the board's score is shown, then exits the program. Prints the memory map at rest
# and at the end of the board (by kind and by file) and the peak resident set size.
#   tools/peak_rss/peak_rss.sh [installation tree] [options]
#   build/tools/peak_rss.sh [options]     (on the tree beside it, build/Quorvel)
#     --timeout S   give up after S seconds (default 600)
#     --keep DIR    keep the copied tree, logs, screenshots and the full memory maps
#                   (rest.smaps, end.smaps) in DIR (default: removed)
#     --shots       save a screenshot at each stage (needs ImageMagick's import)
# It builds nothing: build first (cmake --build build), then run it on build/Quorvel.
# Exit status 0 when the board was scored and the program exited, 1 otherwise.
set -euo pipefail

# Run from build/tools, the installation tree lies beside it.
here="$(cd "$(dirname "$0")" && pwd)"
tree="build/Quorvel"
[ -x "$here/../Quorvel/prog/Qv13" ] && tree="$here/../Quorvel"
timeout=600
keep=""
shots=0
while (($#)); do
  case "$1" in
    --timeout) timeout="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --shots) shots=1; shift ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) tree="$1"; shift ;;
  esac
done
for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "peak_rss: $tool is not installed" >&2; exit 1; }
done
[ -x "$tree/prog/Qv13" ] || { echo "peak_rss: no $tree/prog/Qv13 (build first)" >&2; exit 1; }

# The step button (Start Auction, Start Play, Continue) of the main window at the screen
# class of a 1280x1024 display, relative to the window.
screen="1280x1024x24"
step_x=1060
step_y=519

work="${keep:-$(mktemp -d /tmp/peak_rss.XXXXXX)}"
mkdir -p "$work"
xvfb_pid=""
time_pid=""
qv_pid=""
cleanup() {
  # Only the processes started here, by their ids.
  set +e
  if [ -n "$qv_pid" ] && kill -0 "$qv_pid" 2>/dev/null; then kill -KILL "$qv_pid"; fi
  if [ -n "$time_pid" ]; then wait "$time_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  if [ -z "$keep" ]; then rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

deadline=$((SECONDS + timeout))
fail() {
  echo "peak_rss: $*" >&2
  shot failed
  exit 1
}
shot() {
  if ((shots)) && command -v import >/dev/null; then
    import -window root "$work/$1.png" 2>/dev/null || true
  fi
}
alive() { kill -0 "$qv_pid" 2>/dev/null; }
check_time() { ((SECONDS < deadline)) || fail "timed out after ${timeout}s ($1)"; }

# A copy of the tree with the computer in all four seats and no sound.
rm -rf "$work/Quorvel"
cp -r "$tree" "$work/Quorvel"
ini="$work/Quorvel/prog/QV.INI"
touch "$ini"
python3 - "$ini" <<'EOF'
import sys
path = sys.argv[1]
wanted = {"PlayerMode": "0", "ShowInfoQV": "0", "Sound": "0"}
lines = open(path, encoding="latin-1").read().splitlines()
out, section, done = [], None, False
for line in lines:
    stripped = line.strip()
    if stripped.startswith("[") and stripped.endswith("]"):
        if section == "options" and not done:
            out += [f"{k}={v}" for k, v in wanted.items()]
            done = True
        section = stripped[1:-1].lower()
    elif section == "options" and stripped.split("=", 1)[0].strip() in wanted:
        continue
    out.append(line)
if not done:
    if section != "options":
        out.append("[Options]")
    out += [f"{k}={v}" for k, v in wanted.items()]
open(path, "w", encoding="latin-1").write("\n".join(out) + "\n")
EOF

# A private display: Xvfb picks a free number and reports it on a pipe.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 20 -u "$display_fd" display || fail "Xvfb did not start (see $work/xvfb.log)"
exec {display_fd}<&-
export DISPLAY=":$display"

(cd "$work/Quorvel/prog" && exec /usr/bin/time -v -o "$work/time.txt" ./Qv13 \
  >"$work/qv13.out" 2>"$work/qv13.err") &
time_pid=$!
until qv_pid=$(pgrep -P "$time_pid" -x Qv13); do
  check_time "starting Qv13"
  kill -0 "$time_pid" 2>/dev/null || fail "Qv13 did not start (see $work/qv13.err)"
  sleep 0.1
done

visible_windows() { xdotool search --onlyvisible --pid "$qv_pid" 2>/dev/null || true; }
main=""
until [ -n "$main" ]; do
  check_time "waiting for the main window"
  alive || fail "Qv13 ended before its window showed"
  for w in $(visible_windows); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Quorvel" ] && main="$w"
  done
  sleep 0.2
done

# Memory by kind: the heap, other private anonymous mappings (the engine's caches, thread
# stacks, malloc arenas), file-backed mappings and the rest (shared memory, stack, vdso);
# then the files holding the most.
memory_map() {
  local label="$1"
  echo "== $label"
  grep -E '^(VmHWM|VmRSS|RssAnon|RssFile|RssShmem)' "/proc/$qv_pid/status" | tr -s ' \t' ' '
  awk -v top=12 '
    /^[0-9a-f]+-[0-9a-f]+ / {
      path = ""
      for (i = 6; i <= NF; ++i) path = path (i > 6 ? " " : "") $i
      if (path == "[heap]") kind = "heap"
      else if (path == "") kind = "anon"
      else if (path ~ /^\// && path !~ /^\/(memfd:|dev\/|SYSV)/) kind = "file"
      else kind = "other"
      next
    }
    /^Rss:/ {
      byKind[kind] += $2
      if (kind == "file") byFile[path] += $2
      total += $2
    }
    END {
      printf "Rss total %d kB: heap %d, anon %d, file %d, other %d\n", total,
        byKind["heap"], byKind["anon"], byKind["file"], byKind["other"]
      n = 0
      for (f in byFile) names[++n] = f
      for (i = 1; i <= n; ++i)
        for (j = i + 1; j <= n; ++j)
          if (byFile[names[j]] > byFile[names[i]]) { t = names[i]; names[i] = names[j]; names[j] = t }
      for (i = 1; i <= n && i <= top; ++i) printf "  %7d kB  %s\n", byFile[names[i]], names[i]
    }' "/proc/$qv_pid/smaps"
}

# Let start-up finish, then take the picture at rest.
sleep 3
alive || fail "Qv13 ended at start-up"
shot rest
memory_map "at rest" | tee "$work/rest.txt"
cp "/proc/$qv_pid/smaps" "$work/rest.smaps"

# NewSession > Practice > Automatic Deal by its menu keys.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+n
sleep 0.5
xdotool key p
sleep 0.3
xdotool key a
sleep 1
shot dealt

# Step the board: click the step button until the board's score shows; any other window
# (a claim to accept, a notice) is answered with Return.
scored=""
steps=0
while [ -z "$scored" ]; do
  check_time "playing the board after $steps steps"
  alive || fail "Qv13 ended during the board"
  for w in $(visible_windows); do
    [ "$w" = "$main" ] && continue
    name="$(xdotool getwindowname "$w" 2>/dev/null || true)"
    case "$name" in
      Score*) scored="$w" ;;
      *)
        shot "window_$steps"
        echo "answering window \"$name\""
        xdotool windowfocus --sync "$w" 2>/dev/null || true
        xdotool key Return
        ;;
    esac
  done
  [ -n "$scored" ] && break
  xdotool mousemove --window "$main" "$step_x" "$step_y" click 1
  steps=$((steps + 1))
  sleep 1
done
shot scored
memory_map "board scored after $steps steps" | tee "$work/end.txt"
cp "/proc/$qv_pid/smaps" "$work/end.smaps"

# Close the score and leave by NewSession > Exit.
xdotool key --window "$scored" Escape 2>/dev/null || true
sleep 0.5
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+n
sleep 0.3
xdotool key x
while alive; do
  check_time "waiting for Qv13 to exit"
  sleep 0.2
done
wait "$time_pid" || true
time_pid=""
qv_pid=""
peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
[ -n "$peak" ] || fail "no peak in $work/time.txt"
printf 'Peak RSS (Maximum resident set size of /usr/bin/time -v): %d kB = %.1f MB\n' \
  "$peak" "$(awk -v k="$peak" 'BEGIN { print k / 1000 }')"
