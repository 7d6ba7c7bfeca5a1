#!/usr/bin/env bash
# A new user's first visit to the real game on a private Xvfb, driven with xdotool: the logos,
# a new player "Ann", the main menu, the level selection (point 0 on Easy), Start, the first
# level won, the level-over screen, Exit, the save message, Exit and Yes; the game exits with 0
# and leaves Ann's profiles.dat. The level is played by the orders of the in-process scripted
# player (test_game's NewUserReplay test writes them), each given once the tutorial page it
# answers shows on the screen.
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

make_orders "$test_game"
start_display
profiles=$tmp/docs/Pellory/profiles.dat
launch_game "$game" "$game_dir"
win_first_level Ann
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

wait_exit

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
