#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
#   ./test.sh             the normal build (build/)
#   ./test.sh --sanitize  the same tests under AddressSanitizer and UBSan (build-asan/)
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
dir=build
flags=(-DPELLORY_WERROR=ON)
if [[ "${1:-}" == "--sanitize" ]]; then
  dir=build-asan
  flags+=(-DPELLORY_SANITIZE=ON -DPELLORY_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  # GCC 12's __tls_get_addr interceptor can mistake a dynamic TLS block for an old glibc's and
  # make the leak checker's tracer crash at exit, now and then, after a test has passed.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
  # SDL opens a D-Bus connection whose buffers libdbus never frees.
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
# The whole campaign table is run on its own (ctest -L campaign).
run=(ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -LE campaign)
# Tests that open windows need a display; give them a virtual one when there is none.
if [[ -z "${DISPLAY:-}" ]]; then
  run=(xvfb-run -a -s "-screen 0 1024x768x24" "${run[@]}")
fi
"${run[@]}"
