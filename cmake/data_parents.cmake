# The two kinds of parent and the take point's hint. The frame SVGs are drawn by
# tools/parentart/make_svgs.py into the build tree and laid into sheets; the .ani files
# beside the sheets in data/ are copied.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(PARENT_ART_TOOL ${CMAKE_SOURCE_DIR}/tools/parentart/make_svgs.py)

function(parent_art sheet count size)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/parentart/${sheet})
  set(svgs)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(APPEND svgs ${dir}/frame_0${i}.svg)
  endforeach()
  add_custom_command(OUTPUT ${svgs}
    COMMAND ${Python3_EXECUTABLE} ${PARENT_ART_TOOL} ${dir} ${sheet} ${count}
    DEPENDS ${PARENT_ART_TOOL} COMMENT "Drawing ${sheet}" VERBATIM)
  pellory_built_sheet(Data/Gfx/Animations/${sheet}.png COLUMNS ${count} SIZE ${size} FRAMES ${svgs})
  set(DATA_OUTPUTS ${DATA_OUTPUTS} PARENT_SCOPE)
endfunction()

# 64x88 cells standing on their feet at y 86: a blink, an unhappy face, four steps each way.
foreach(kind Robin Finch)
  parent_art(Parents/${kind}/Stand 2 64x88)
  parent_art(Parents/${kind}/Evil 2 64x88)
  parent_art(Parents/${kind}/Walk 4 64x88)
  parent_art(Parents/${kind}/WalkL 4 64x88)
endforeach()
parent_art(Parents/Hint 4 32x32)
