# The nanny's figure, her hand-slot icons and the bonus bar's backing. The frame SVGs are drawn
# by tools/nannyart/make_svgs.py into the build tree (nothing generated is committed) and laid
# into sheets with pellory_built_sheet; the .ani files beside the sheets in data/ are copied.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(NANNY_ART_TOOL ${CMAKE_SOURCE_DIR}/tools/nannyart/make_svgs.py)

# nanny_art(<sheet> <frames> <columns> <w>x<h>): Data/Gfx/Animations/<sheet>.png from <frames>
# drawings; the generator refuses a frame count that differs from its own.
function(nanny_art sheet count columns size)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/nannyart/${sheet})
  set(svgs)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(LENGTH "${i}" digits)
    if(digits EQUAL 1)
      set(i 0${i})
    endif()
    list(APPEND svgs ${dir}/frame_${i}.svg)
  endforeach()
  add_custom_command(OUTPUT ${svgs}
    COMMAND ${Python3_EXECUTABLE} ${NANNY_ART_TOOL} ${dir} ${sheet} ${count}
    DEPENDS ${NANNY_ART_TOOL} COMMENT "Drawing ${sheet}" VERBATIM)
  pellory_built_sheet(Data/Gfx/Animations/${sheet}.png COLUMNS ${columns} SIZE ${size} FRAMES ${svgs})
  set(DATA_OUTPUTS ${DATA_OUTPUTS} PARENT_SCOPE)
endfunction()

# Her figure: 64x96 cells, her feet at the bottom centre (32, 94). Walks and singing have 4
# frames, idle 4 slow ones; the C* set carries a baby bird in her arms.
foreach(a Up Down Left Right Idle Action LAction CUp CDown CLeft CRight CIdle)
  nanny_art(Nanny/${a} 4 4 64x96)
endforeach()

# Hand-slot icons, 40x40; the bonus toy glints.
foreach(a Back Leaf Child Blocked WishFood WishWater Food Water Toy)
  nanny_art(Slots/${a} 1 1 40x40)
endforeach()
nanny_art(Slots/ToyB 4 4 40x40)

# The rounded tile behind each icon of the bonus bar.
nanny_art(Bonuses/Back 1 1 56x56)
