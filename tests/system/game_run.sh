#!/usr/bin/env bash
# Runs the real game binary on a private Xvfb and checks what a player and the user folder
# would see. Usage:
#   game_run.sh CASE PELLORY GAME_DIR XWINDOW PAKPACK
# CASE: shipped     the build's game directory: an 800x600 window titled Pellory, the log
#                   header in the user folder, frames running, exit 0 on close
#       pak_config  only the binary and a .pak whose config.xml asks for 640x480
#       no_config   only the binary: the config failures are logged and the game still runs
#       bad_paks    truncated, garbage and cut .pak files beside a good one: logged, skipped
#       deep_config a user config.xml nested 40,000 deep: refused with a log line, defaults used
#       no_display  no DISPLAY and no SDL_VIDEODRIVER: exit 173 at once, SDL's reason logged
#       hangup      SIGHUP ends the game as a close does: settings saved, exit 0
#       big_icon    an icon too large for the X server: shrunk to 256 wide, a warning logged
# Exit 77 (skipped) when there is no Xvfb.
set -uo pipefail

case_name=$1 game=$2 game_dir=$3 xwindow=$4 pakpack=$5

command -v Xvfb >/dev/null 2>&1 || { echo "SKIP: no Xvfb"; exit 77; }

# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"
[[ $case_name != no_display ]] && start_display
log=$tmp/docs/Pellory/LogFile.txt

# Builds a .pak from a directory with the packer.
make_pak() { "$pakpack" "$1" "$2" >/dev/null || fail "pakpack $1"; }

start_game() {
  (cd "$1" && exec "$game") >"$tmp/game.out" 2>&1 &
  game_pid=$!
}

expect_window() {
  local size
  size=$("$xwindow" size Pellory 30) || fail "no window titled Pellory"
  [[ $size == "$1" ]] || fail "window is $size, expected $1"
}

# Times the main thread gave up the processor of its own accord: each paced present waits once.
main_thread_waits() {
  local line
  line=$(grep '^voluntary_ctxt_switches' "/proc/$game_pid/task/$game_pid/status") || return 1
  echo "${line##*[[:space:]]}"
}

# The loop keeps turning: presents paced to the display wait about sixty times a second while the
# window is open. Processor time is no measure of it: a paced idle frame may cost less than a tick.
expect_frames() {
  local before after
  before=$(main_thread_waits) || fail "game gone"
  sleep 1
  after=$(main_thread_waits) || fail "game gone"
  ((after - before >= 10)) || fail "no frames ran (main thread waited $before -> $after)"
}

# expect_exit STATUS WHAT: the game ends within 10 s of WHAT, with that status.
expect_exit() {
  for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && fail "still running 10 s after $2"
  wait "$game_pid"
  local status=$?
  game_pid=""
  ((status == $1)) || fail "exit status $status, expected $1"
}

close_and_expect_exit() {
  "$xwindow" close Pellory || fail "nothing to close"
  expect_exit 0 "the close request"
}

# The icon is set a moment after the window shows.
expect_icon() {
  for _ in $(seq 100); do
    xprop -name Pellory _NET_WM_ICON 2>/dev/null | grep "Icon ($1)" >/dev/null && return 0
    sleep 0.05
  done
  fail "no $1 window icon"
}

expect_log_header() {
  [[ -f $log ]] || fail "no $log"
  local first second
  first=$(sed -n 1p "$log")
  second=$(sed -n 2p "$log")
  [[ $first =~ ^\[[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}\]\ \ LogFile\.txt\ \([0-9]{2}\.[0-9]{2}\.[0-9]{4}\)$ ]] ||
    fail "header line: '$first'"
  [[ -z $second ]] || fail "second line not empty: '$second'"
}

# The log's text after the time stamps. grep reads it all: with -q it would stop at the first
# match and sed, killed by the broken pipe, would fail the pipeline.
log_text() { sed 's/^\[[0-9:.]*\]  //' "$log"; }
log_has() { log_text | grep -xF -- "$1" >/dev/null || fail "log lacks: $1"; }
log_lacks() { log_text | grep -xF -- "$1" >/dev/null && fail "log has: $1"; return 0; }

config_pak() { # dir width height
  mkdir -p "$tmp/pakdata"
  printf '<?xml version="1.0" ?>\n<CONFIG>\n    <RENDER width="%s" height="%s" fullscreen="false" format="23" vsync="false" />\n</CONFIG>\n' \
    "$2" "$3" >"$tmp/pakdata/config.xml"
  make_pak "$1/data.pak" "$tmp/pakdata"
}

case $case_name in
  shipped)
    start_game "$game_dir"
    expect_window 800x600
    # The window carries the game's icon from its data.
    expect_icon "64 x 64"
    expect_log_header
    log_has "Window. OK."
    expect_frames
    close_and_expect_exit
    ;;
  pak_config)
    mkdir -p "$tmp/run"
    cp "$game" "$tmp/run/pellory"
    config_pak "$tmp/run" 640 480
    game=$tmp/run/pellory
    start_game "$tmp/run"
    expect_window 640x480
    expect_frames
    close_and_expect_exit
    expect_log_header
    log_has "(TiXml) Parser cannot detect $tmp/docs/Pellory/config.xml"
    log_lacks "Loading config file error."
    # The settings are saved into the user folder at shutdown.
    grep -q 'width="640" height="480"' "$tmp/docs/Pellory/config.xml" || fail "config.xml not saved"
    ;;
  no_config)
    mkdir -p "$tmp/run"
    cp "$game" "$tmp/run/pellory"
    game=$tmp/run/pellory
    start_game "$tmp/run"
    expect_window 800x600
    expect_frames
    close_and_expect_exit
    expect_log_header
    log_has "(TiXml) Parser cannot detect $tmp/docs/Pellory/config.xml"
    log_has "(TiXml) Parser cannot detect config.xml"
    log_has "Loading config file error."
    grep -q 'width="800" height="600"' "$tmp/docs/Pellory/config.xml" || fail "config.xml not saved"
    ;;
  bad_paks)
    mkdir -p "$tmp/run"
    cp "$game" "$tmp/run/pellory"
    config_pak "$tmp/run" 640 480
    head -c 20 "$tmp/run/data.pak" >"$tmp/run/a_truncated.pak"            # the directory cut short
    head -c 200 /dev/zero | tr '\0' '\377' >"$tmp/run/b_garbage.pak"       # no directory at all
    head -c $(($(stat -c %s "$tmp/run/data.pak") - 10)) "$tmp/run/data.pak" >"$tmp/run/c_cut.pak"  # data cut short
    game=$tmp/run/pellory
    start_game "$tmp/run"
    expect_window 640x480
    expect_frames
    close_and_expect_exit
    log_has "Error! cArchive::Open(). Damaged archive a_truncated.pak: 1 entries announced, 0 read."
    log_has "Error! cArchive::Open(). Damaged archive b_garbage.pak: 4294967295 entries announced, 0 read."
    log_has "Error! cFileManager::Open(). Damaged entry config.xml in pak-file c_cut.pak."
    log_lacks "Loading config file error."
    ;;
  deep_config)
    mkdir -p "$tmp/run" "$tmp/docs/Pellory"
    cp "$game" "$tmp/run/pellory"
    game=$tmp/run/pellory
    yes '<a>' | head -n 40000 | tr -d '\n' >"$tmp/docs/Pellory/config.xml"
    start_game "$tmp/run"
    expect_window 800x600
    expect_frames
    close_and_expect_exit
    log_has "Warning! XML file $tmp/docs/Pellory/config.xml is nested deeper than 256 levels"
    log_has "Loading config file error."
    ;;
  no_display)
    # Where SDL would fall back to a window nobody sees, the game ends as on any failed start.
    (cd "$game_dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game") >"$tmp/game.out" 2>&1 &
    game_pid=$!
    expect_exit 173 "starting without a display"
    log_has "Error creating win32 window."
    reason=$(sed 's/^\[[0-9:.]*\]  //' "$log" | grep -xF -A1 "Error creating win32 window." | sed -n 2p)
    [[ $reason == "SDL video: "*"not available"*"(DISPLAY is not set)" ]] || fail "no SDL reason after the error: '$reason'"
    ;;
  hangup)
    start_game "$game_dir"
    expect_window 800x600
    expect_frames
    [[ -e $tmp/docs/Pellory/config.xml ]] && fail "config.xml saved before the hang-up"
    kill -HUP "$game_pid"
    expect_exit 0 "SIGHUP"
    grep -q 'width="800" height="600"' "$tmp/docs/Pellory/config.xml" || fail "config.xml not saved"
    ;;
  big_icon)
    command -v rsvg-convert >/dev/null 2>&1 || { echo "SKIP: no rsvg-convert"; exit 77; }
    mkdir -p "$tmp/run/Data/Gfx"
    cp "$game" "$tmp/run/pellory"
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="3000" height="1500"><rect width="3000" height="1500" fill="#c04020"/></svg>' \
      >"$tmp/icon.svg"
    rsvg-convert -o "$tmp/run/Data/Gfx/Icon.png" "$tmp/icon.svg" || fail "rsvg-convert"
    game=$tmp/run/pellory
    start_game "$tmp/run"
    expect_window 800x600
    expect_icon "256 x 128"
    expect_frames
    close_and_expect_exit
    log_has "Warning! Window icon Data/Gfx/Icon.png is 3000x1500, shown at 256x128"
    ;;
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
echo "PASS ($case_name)"
