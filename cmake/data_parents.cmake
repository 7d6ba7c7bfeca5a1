# The two kinds of parent and the take point's hint. The frame SVGs are drawn by
# tools/parentart/make_svgs.py into the build tree and laid into sheets; the .ani files
# beside the sheets in data/ are copied.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

set(PARENT_ART_TOOL ${CMAKE_SOURCE_DIR}/tools/parentart/make_svgs.py)

# parent_art(<sheet> <frames> <w>x<h>): Data/Gfx/Animations/<sheet>.png, one row.
function(parent_art sheet count size)
  pellory_drawn_sheet(${PARENT_ART_TOOL} ${sheet} Data/Gfx/Animations/${sheet}.png ${count} ${size})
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
