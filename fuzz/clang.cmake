# libFuzzer comes with clang, while the game may be built with any compiler. Sets
# PELLORY_FUZZ_CXX and PELLORY_FUZZ_CC to a clang pair that links a fuzz target with
# AddressSanitizer and UBSan; leaves them empty when there is none.
set(PELLORY_FUZZ_CXX "")
set(PELLORY_FUZZ_CC "")
find_program(PELLORY_CLANGXX NAMES clang++ clang++-14)
find_program(PELLORY_CLANG NAMES clang clang-14)
if(PELLORY_CLANGXX AND PELLORY_CLANG)
  set(check_dir ${CMAKE_BINARY_DIR}/CMakeFiles/fuzz-check)
  file(WRITE ${check_dir}/check.cpp
    "#include <cstddef>\n#include <cstdint>\n"
    "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(
    COMMAND ${PELLORY_CLANGXX} -fsanitize=fuzzer,address,undefined ${check_dir}/check.cpp -o ${check_dir}/check
    RESULT_VARIABLE check_result OUTPUT_QUIET ERROR_QUIET)
  if(check_result EQUAL 0)
    set(PELLORY_FUZZ_CXX ${PELLORY_CLANGXX})
    set(PELLORY_FUZZ_CC ${PELLORY_CLANG})
  endif()
endif()
if(NOT PELLORY_FUZZ_CXX)
  message(STATUS "No clang++ that links libFuzzer targets: the fuzz tests are left out")
endif()
