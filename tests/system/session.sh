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
