# The nanny's figure, her hand-slot icons and the bonus bar's backing. The frame SVGs are drawn
# by tools/nannyart/make_svgs.py into the build tree (nothing generated is committed) and laid
# into sheets; the .ani files beside the sheets in data/ are copied.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

set(NANNY_ART_TOOL ${CMAKE_SOURCE_DIR}/tools/nannyart/make_svgs.py)

# nanny_art(<sheet> <frames> <w>x<h>): Data/Gfx/Animations/<sheet>.png, one row of <frames>
# drawings; the generator refuses a frame count that differs from its own.
function(nanny_art sheet count size)
  pellory_drawn_sheet(${NANNY_ART_TOOL} ${sheet} Data/Gfx/Animations/${sheet}.png ${count} ${size})
  set(DATA_OUTPUTS ${DATA_OUTPUTS} PARENT_SCOPE)
endfunction()

# Her figure: 64x96 cells, her feet at the bottom centre (32, 94). Walks and singing have 4
# frames, idle 4 slow ones; the C* set carries a baby bird in her arms.
foreach(a Up Down Left Right Idle Action LAction CUp CDown CLeft CRight CIdle)
  nanny_art(Nanny/${a} 4 64x96)
endforeach()

# Hand-slot icons, 40x40; the bonus toy glints.
foreach(a Back Leaf Child Blocked WishFood WishWater Food Water Toy)
  nanny_art(Slots/${a} 1 40x40)
endforeach()
nanny_art(Slots/ToyB 4 40x40)

# The rounded tile behind each icon of the bonus bar.
nanny_art(Bonuses/Back 1 56x56)
