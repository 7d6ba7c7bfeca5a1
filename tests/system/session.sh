# Sourced by the system tests that run the real game: a temp dir removed on exit with the game
# and the X server, the failure report, a private Xvfb and a fresh user's folders.
# The sourcing script sets case_name before it calls fail.

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pellory-system-XXXXXX")
xvfb_pid="" game_pid=""
cleanup() {
  [[ -n $game_pid ]] && kill -9 "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*"
  for f in "$tmp/game.out" "$tmp/docs/Pellory/LogFile.txt"; do
    [[ -f $f ]] && { echo "--- $f"; cat "$f"; }
  done
  exit 1
}

# A display of our own: -displayfd reports the number once the server is ready.
start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do [[ -s $tmp/display ]] && break; sleep 0.05; done
  [[ -s $tmp/display ]] || { echo "SKIP: Xvfb did not start"; cat "$tmp/xvfb.log"; exit 77; }
  export DISPLAY=":$(head -n1 "$tmp/display")"
}

# The user's folders live in the temp dir; the real HOME is never touched.
mkdir -p "$tmp/docs" "$tmp/home"
export XDG_DOCUMENTS_DIR=$tmp/docs HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config
export SDL_AUDIODRIVER=dummy

# The scripted player's orders for the first level and the tutorial's pages, as the
# in-process test plays them (test_game's NewUserReplay test writes them): each order comes
# once its page shows, so long after it showed.
make_orders() {
  orders=$tmp/orders.txt pages=$tmp/pages.txt
  NEW_USER_REPLAY=$orders NEW_USER_PAGES=$pages "$1" --gtest_filter='NewUserReplay.TheScriptedOrders*' \
    >"$tmp/test_game.out" 2>&1 || { cat "$tmp/test_game.out"; fail "the in-process visit failed"; }
  [[ -s $orders && -s $pages ]] || fail "no orders or pages written"
}

# Starts GAME from GAME_DIR and waits for its window ($win); shots go to $shots when set.
launch_game() {
  (cd "$2" && exec "$1") >"$tmp/game.out" 2>&1 &
  game_pid=$!
  win=""
  for _ in $(seq 200); do
    win=$(xdotool search --name '^Pellory$' 2>/dev/null | head -n1)
    [[ -n $win ]] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window showed"
    sleep 0.05
  done
  [[ -n $win ]] || fail "no window titled Pellory"
}

# Waits up to 10 s for the game to end and checks it ended with 0.
wait_exit() {
  for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && fail "still running 10 s after leaving"
  wait "$game_pid"
  local status=$?
  game_pid=""
  ((status == 0)) || fail "exit status $status"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended while $1"; }
shot() {
  [[ -n ${shots:-} ]] || return 0
  mkdir -p "$shots"
  import -window "$win" "$shots/$1.png" 2>/dev/null || import -window root "$shots/$1.png" 2>/dev/null
}
# Window coordinates; the cursor is polled once a frame, so each move gets a frame to land.
move() { xdotool mousemove --window "$win" "$1" "$2"; sleep 0.05; }
click() { move "$1" "$2"; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; sleep 0.05; }
drag() { move "$1" "$2"; xdotool mousedown 1; sleep 0.1; move "$3" "$4"; sleep 0.05; xdotool mouseup 1; sleep 0.05; }

# A new user's way into the first level and through it: the logos, a new player NAME, the main
# menu, the level selection (point 0 on Easy), Start, the first level played by $orders, until
# the level-over screen shows. Shots 01 to 10.
win_first_level() {
  # The logos run their 9 s; then the new-player screen asks for a name.
  sleep 2; shot 01-logos; sleep 8.5; alive "showing the logos"
  shot 02-new-player
  xdotool type --window "$win" --delay 80 "$1"; sleep 0.3
  shot 03-name
  click 485 399; sleep 1.2                      # Ok
  [[ -f $tmp/docs/Pellory/profiles.dat ]] || fail "no profiles.dat after the new player"
  shot 04-main-menu
  click 400 206; sleep 1.2                      # Start game
  shot 05-level-selection
  click 54 486; sleep 0.8                       # point 0
  click 594 330; sleep 0.3                      # Easy
  shot 06-point-0-easy
  click 657 456; sleep 1.2                      # Start
  alive "starting the level"
  shot 07-level-start
  # The page on the screen, read off it as a player reads it; a page number only grows.
  local page=0 shown_at n=0 order_page ms kind a b c d waiting
  read_page() {
    local p
    p=$("$xwindow" page Pellory "$pages" 2>/dev/null) || return 0
    ((p > page)) && page=$p shown_at=$(now_ms)
    return 0
  }
  # Continue: play starts with the first page; a busy machine may still be loading the level.
  for _ in 1 2 3 4 5; do
    click 530 481
    for _ in $(seq 20); do read_page; ((page > 0)) && break 2; sleep 0.2; done
  done
  ((page > 0)) || { shot 08-no-page; fail "the tutorial's first page never showed"; }
  while read -r order_page ms kind a b c d; do
    waiting=$(now_ms)
    while :; do
      read_page
      # A repeat is only for the page that asked for it.
      [[ $kind == again ]] && ((page > order_page)) && continue 2
      ((page > order_page || (page == order_page && $(now_ms) >= shown_at + ms))) && break
      (($(now_ms) - waiting < 120000)) || { shot 10-stuck; fail "page $order_page never showed (page $page did)"; }
      alive "playing"
      sleep 0.1
    done
    case $kind in
      drag) drag "$a" "$b" "$c" "$d"; sleep 0.05 ;;
      click | again) click "$a" "$b" ;;
    esac
    n=$((n + 1))
    ((n == 1)) && shot 08-first-bird-seated
    ((n == 6)) && shot 09-playing
  done <"$orders"
  # The level ends about three minutes in, a little later on a busy machine.
  sleep 20; alive "finishing the level"
  shot 10-level-over
}
