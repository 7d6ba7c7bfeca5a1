#!/usr/bin/env bash
# A new user's first visit to the real game on a private Xvfb, driven with xdotool: the logos,
# a new player "Ann", the main menu, the level selection (point 0 on Easy), Start, the first
# level won, the level-over screen, Exit, the save message, Exit and Yes; the game exits with 0
# and leaves Ann's profiles.dat. The level is played by the orders of the in-process scripted
# player (test_game's NewUser test writes them with their time in play), played by the clock.
# Usage: new_user.sh PELLORY GAME_DIR TEST_GAME XWINDOW [SHOTS_DIR]
# Screenshots of every screen go to SHOTS_DIR when given. Exit 77 (skipped) without Xvfb or
# xdotool.
set -uo pipefail

game=$1 game_dir=$2 test_game=$3 xwindow=$4 shots=${5:-}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: no $tool"; exit 77; }
done

case_name="new user"
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"

# The scripted player's orders as the in-process test plays them by the clock.
orders=$tmp/orders.txt
NEW_USER_REPLAY=$orders "$test_game" --gtest_filter='NewUser.TheScriptedOrders*' >"$tmp/test_game.out" 2>&1 ||
  { cat "$tmp/test_game.out"; fail "the in-process visit failed"; }
[[ -s $orders ]] || fail "no orders written"

start_display
profiles=$tmp/docs/Pellory/profiles.dat

(cd "$game_dir" && exec "$game") >"$tmp/game.out" 2>&1 &
game_pid=$!
win=""
for _ in $(seq 200); do
  win=$(xdotool search --name '^Pellory$' 2>/dev/null | head -n1)
  [[ -n $win ]] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window showed"
  sleep 0.05
done
[[ -n $win ]] || fail "no window titled Pellory"

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended while $1"; }
shot() {
  [[ -n $shots ]] || return 0
  mkdir -p "$shots"
  import -window "$win" "$shots/$1.png" 2>/dev/null || import -window root "$shots/$1.png" 2>/dev/null
}
# Window coordinates; the cursor is polled once a frame, so each move gets a frame to land.
move() { xdotool mousemove --window "$win" "$1" "$2"; sleep 0.05; }
click() { move "$1" "$2"; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; sleep 0.05; }
drag() { move "$1" "$2"; xdotool mousedown 1; sleep 0.1; move "$3" "$4"; sleep 0.05; xdotool mouseup 1; sleep 0.05; }

# The logos run their 9 s; then the new-player screen asks for a name.
sleep 2; shot 01-logos; sleep 8.5; alive "showing the logos"
shot 02-new-player
xdotool type --window "$win" --delay 80 Ann; sleep 0.3
shot 03-name
click 485 399; sleep 1.2                      # Ok
[[ -f $profiles ]] || fail "no profiles.dat after the new player"
shot 04-main-menu
click 400 206; sleep 1.2                      # Start game
shot 05-level-selection
click 54 486; sleep 0.8                       # point 0
click 594 330; sleep 0.3                      # Easy
shot 06-point-0-easy
click 657 456; sleep 1.2                      # Start
alive "starting the level"
shot 07-level-start
click 530 481                                 # Continue: play starts
start=$(date +%s.%N)

# Each order at its time in play (already a little late, so that what it answers is shown).
at() { local wait; wait=$(echo "$start + $1 / 1000 - $(date +%s.%N)" | bc -l); [[ $wait == -* ]] || sleep "$wait"; }
n=0
while read -r ms order a b c d; do
  at "$ms"
  alive "playing"
  case $order in
    drag) drag "$a" "$b" "$c" "$d"; sleep 0.05 ;;
    click) click "$a" "$b" ;;
  esac
  n=$((n + 1))
  ((n == 1)) && shot 08-first-bird-seated
  ((n == 6)) && shot 09-playing
done <"$orders"

# The level ends about three minutes in, a little later on a busy machine.
sleep 20; alive "finishing the level"
shot 10-level-over
click 225 486; sleep 1.2                      # Exit
if [[ -f $game_dir/GUI/Save.xml && -f $game_dir/GUI/Quit.xml ]]; then
  shot 11-save-message
  click 400 390; sleep 1.2                    # the save message's Ok
  shot 12-main-menu
  click 400 476; sleep 1.2                    # Exit
  shot 13-quit
  click 305 390                               # Yes
else
  # Without the quit question the game is closed as a window manager closes it.
  shot 11-main-menu
  "$xwindow" close Pellory || fail "nothing to close"
fi

for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game_pid" 2>/dev/null && fail "still running 10 s after leaving"
wait "$game_pid"
status=$?
game_pid=""
((status == 0)) || fail "exit status $status"

# Ann's file for L levels: "Ann" current and Ann's record: Easy, furthest 1, 1, 1, Easy's first
# rank 1 to 3, the other 3L - 1 ranks 0, money (the score: the first level has no prize) at
# least the level's Easy goal, then the shop's three categories of {id, status} pairs, each ended by id 0. L is
# the level set's: its entries in the game's Data/LevelSet.xml.
[[ -f $profiles ]] || fail "no profiles.dat"
levels=$(grep -c '<LEVEL' "$game_dir/Data/LevelSet.xml")
bytes=$(od -An -v -tx1 "$profiles" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
read -ra b <<<"$bytes"
((${#b[@]} >= 34 + 3 * levels)) || fail "profiles.dat has ${#b[@]} bytes for $levels levels: $bytes"
[[ ${b[*]:0:8} == "41 6e 6e 00 41 6e 6e 00" ]] || fail "names: $bytes"
[[ ${b[*]:8:16} == "00 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00" ]] || fail "difficulty and furthest: $bytes"
((16#${b[24]} >= 1 && 16#${b[24]} <= 3)) || fail "Easy's first rank: $bytes"
for ((i = 25; i < 24 + 3 * levels; ++i)); do [[ ${b[i]} == 00 ]] || fail "rank byte $((i - 24)): $bytes"; done
m=$((24 + 3 * levels))
money=$((16#${b[m + 3]}${b[m + 2]}${b[m + 1]}${b[m]}))
goal=$(grep -o 'easy="[0-9]*"' "$game_dir/Data/Levels/Level-01.xml" | grep -o '[0-9]*')
[[ -n $goal ]] || fail "no Easy goal in the first level"
((money >= goal)) || fail "money $money below the Easy goal $goal: $bytes"
at=$((m + 4))
for _ in 1 2 3; do
  while ((at + 1 < ${#b[@]})) && [[ "${b[at]}${b[at + 1]}" != 0000 ]]; do at=$((at + 4)); done
  at=$((at + 2))
done
((at == ${#b[@]})) || fail "item categories end at $at of ${#b[@]}: $bytes"
echo "new user: $levels levels, rank $((16#${b[24]})), money $money"
