#!/usr/bin/env bash
# A new user on the real game under a private Xvfb, driven with xdotool: a player "Bea" wins the
# first level, starts the next, buys the first Zone decoration in the shop and sees it blink in
# the level and again after Restart; back at the menu, Options set 640x480, tips off and a new
# SFX volume; High Scores show Bea; after Exit, config.xml and scores.dat hold what was chosen
# and won. The run also reports the peak RSS through the level and the idle main menu's CPU.
# Then three short starts with an empty, a cut and a garbage scores.dat each reach the main
# menu, quit and leave a full file.
# Usage: shop_options_scores.sh PELLORY GAME_DIR TEST_GAME XWINDOW [SHOTS_DIR]
# Exit 77 (skipped) without Xvfb or xdotool.
set -uo pipefail

game=$1 game_dir=$2 test_game=$3 xwindow=$4 shots=${5:-}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: no $tool"; exit 77; }
done

case_name="shop, options and scores"
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"

user=$tmp/docs/Pellory
max_rss_kb=$((150 * 1024)) max_cpu=50

# scores.dat: 15 records (five per difficulty, Easy first) of a name, NUL, an i32 little-endian.
# Prints "name score" a line, or fails.
scores() {
  python3 - "$user/scores.dat" <<'PY' || fail "scores.dat: unreadable"
import struct, sys
data = open(sys.argv[1], "rb").read()
at = 0
for _ in range(15):
    end = data.index(b"\0", at)
    name = data[at:end].decode("latin-1")
    (score,) = struct.unpack_from("<i", data, end + 1)
    at = end + 5
    print(name, score)
if at != len(data):
    sys.exit("%d bytes past 15 records" % (len(data) - at))
PY
}

make_orders "$test_game"
start_display
launch_game "$game" "$game_dir"
win_first_level Bea

# The peak resident size through the level. Under Xvfb the software GL driver maps its own code
# (libLLVM, the dri module): that part of it is printed and left out of the game's figure.
hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status")
driver=$(awk '/^[0-9a-f]+-/ {lib = ($6 ~ /(LLVM|dri|gallium)/)} /^Rss:/ && lib {kb += $2} END {print kb + 0}' \
  "/proc/$game_pid/smaps")
echo "peak RSS through the first level: $((hwm / 1024)) MB ($hwm kB), of it the GL driver's code $((driver / 1024)) MB"
# Both figures are checked at the end, so that a heavy run still shows everything else.
limits=""
((hwm - driver <= max_rss_kb)) || limits+=" peak RSS $((hwm - driver)) kB without the driver, above $max_rss_kb kB;"

click 400 356; sleep 1.5                        # Next level
alive "starting the next level"
shot 11-next-level-start
click 530 481; sleep 1.2                        # Continue: the shop
shot 12-shop
click 307 114; sleep 0.5                        # the Zone tab
shot 13-shop-zone
click 160 436; sleep 0.5                        # Buy the first decoration: back to play
shot 14-blinking; sleep 0.25; shot 15-blinking; sleep 0.25; shot 16-blinking
xdotool key --window "$win" Escape; sleep 1.2
shot 17-game-menu
click 400 392; sleep 1.5                        # Restart level
shot 18-restart
click 530 481; sleep 1.2                        # Continue: the shop again
shot 19-shop-again
click 640 546; sleep 0.5                        # Play
shot 20-start-blink; sleep 0.25; shot 21-start-blink; sleep 0.25; shot 22-start-blink
xdotool key --window "$win" Escape; sleep 1.2
click 400 454; sleep 1.5                        # Exit to menu
alive "going back to the menu"
shot 23-saved
click 400 390; sleep 1.2                        # the save message's Ok
shot 24-main-menu

# The idle main menu is paced: the game's threads over a few seconds stay well under a core. The
# software GL driver's worker threads ("llvmpipe-N") draw the frames and are printed apart.
ticks() {
  local t name total=0 gl=0 n
  for t in /proc/"$game_pid"/task/*; do
    name=$(cat "$t/comm" 2>/dev/null) || continue
    n=$(awk '{sub(/^.*\) /, ""); print $12 + $13}' "$t/stat" 2>/dev/null) || continue
    if [[ $name == llvmpipe* ]]; then gl=$((gl + n)); else total=$((total + n)); fi
  done
  echo "$total $gl"
}
hz=$(getconf CLK_TCK)
read -r t0 g0 <<<"$(ticks)"; s0=$(date +%s.%N)
sleep 3
read -r t1 g1 <<<"$(ticks)"; s1=$(date +%s.%N)
cpu=$(echo "($t1 - $t0) * 100 / $hz / ($s1 - $s0)" | bc -l)
gl_cpu=$(echo "($g1 - $g0) * 100 / $hz / ($s1 - $s0)" | bc -l)
printf 'idle main menu CPU: %.1f%% of a core, the GL driver'"'"'s threads %.1f%% more\n' "$cpu" "$gl_cpu"
(($(echo "$cpu <= $max_cpu" | bc -l))) || limits+=" the idle main menu uses $cpu% of a core;"

click 400 314; sleep 1                          # Options
shot 25-options
click 386 268; sleep 0.3                        # Mode: back to 640x480
click 224 364; sleep 0.3                        # tips off
drag 535 211 430 211; sleep 0.3                 # SFX lower
shot 26-options-set
click 270 475; sleep 2                          # Apply
win=$(xdotool search --name '^Pellory$' 2>/dev/null | head -n1)
[[ -n $win ]] || fail "no window after Apply"
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry:/ {print $2}')
[[ $geometry == 640x480 ]] || fail "window $geometry after Apply"
shot 27-applied
# From here the window is 640x480: the 800x600 layouts' points times 0.8.
click 424 380; sleep 1                          # Back
click 320 338; sleep 1                          # High scores
shot 28-high-scores
click 456 378; sleep 1                          # Back
click 320 381; sleep 1                          # Exit
click 244 312                                   # Yes
wait_exit

config=$user/config.xml
[[ -f $config ]] || fail "no config.xml in the user folder"
grep -q '<RENDER width="640" height="480" fullscreen="false" format="23"' "$config" ||
  fail "RENDER: $(cat "$config")"
grep -Eq '<AUDIO sfx="[0-9]+\.[0-9]{6}" music="0\.600000"' "$config" || fail "AUDIO: $(cat "$config")"
grep -q 'sfx="0.800000"' "$config" && fail "the SFX slider did not move: $(cat "$config")"
grep -q '<GAME tips="false"' "$config" || fail "GAME: $(cat "$config")"

table=$(scores) || exit 1
read -r name score <<<"$(head -n1 <<<"$table")"
[[ $name == Bea ]] || fail "Easy's first row: $table"
((score > 0)) || fail "Bea's score $score"
for row in $(sed -n 2,5p <<<"$table" | awk '{print $NF}'); do
  ((row <= score)) || fail "Easy not sorted: $table"
done
echo "shop, options and scores: Bea first on Easy with $score"

# Short starts with a bad scores.dat: the main menu comes up (its Exit and Yes quit the game,
# still at 640x480) and a full file is left.
for bad in empty cut garbage; do
  case_name="$bad scores.dat"
  case $bad in
    empty) : >"$user/scores.dat" ;;
    cut) printf 'Bea\0\x10\x27' >"$user/scores.dat" ;;
    garbage) head -c 102400 /dev/urandom >"$user/scores.dat" ;;
  esac
  launch_game "$game" "$game_dir"
  sleep 10.5; alive "showing the logos"
  shot "30-$bad-main-menu"
  click 320 381; sleep 1                        # Exit
  click 244 312                                 # Yes
  wait_exit
  scores >/dev/null || exit 1
done
echo "bad scores.dat: empty, cut and garbage each left 15 records"

case_name="figures"
# A sanitizer build's memory and time say nothing of the game's: its figures are only printed.
if [[ ${PELLORY_SANITIZED:-0} == 1 ]]; then
  [[ -z $limits ]] || echo "not held to the limits under the sanitizers:$limits"
else
  [[ -z $limits ]] || fail "$limits"
fi
