# Runs one fuzz target for SECONDS on the seeds in SEEDS, on inputs up to MAX_LEN bytes when
# that is set (else libFuzzer's own limit). What it learns goes to WORK, which every run
# starts empty; an input that breaks it is kept in CRASHES.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/tmp ${CRASHES})
get_filename_component(name ${FUZZER} NAME)
set(limits)
if(MAX_LEN)
  list(APPEND limits -max_len=${MAX_LEN})
endif()
set(ENV{TMPDIR} ${WORK}/tmp)
set(ENV{UBSAN_OPTIONS} print_stacktrace=1)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 ${limits}
    -artifact_prefix=${CRASHES}/${name}- ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${name} failed (${result}); the input is in ${CRASHES}")
endif()
