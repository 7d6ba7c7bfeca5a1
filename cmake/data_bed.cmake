# The bed and its nests. The frame SVGs are drawn by tools/bedart/make_svgs.py into the build
# tree (nothing generated is committed); the .ani files beside the sheets in data/ are copied.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

# bed_art(<name> <frames> <w>x<h>): Data/Gfx/Animations/Bed/<name>.png, one row; the generator
# refuses a frame count that differs from its own.
function(bed_art name count size)
  pellory_drawn_sheet(${CMAKE_SOURCE_DIR}/tools/bedart/make_svgs.py Bed/${name}
                      Data/Gfx/Animations/Bed/${name}.png ${count} ${size})
  set(DATA_OUTPUTS ${DATA_OUTPUTS} PARENT_SCOPE)
endfunction()

bed_art(Bed 1 330x120)       # the bed with three cushions
bed_art(GirlsNest 5 96x80)   # frame = the streak: empty, then one to four stars
bed_art(BoysNest 5 96x80)
bed_art(NestHint 4 32x32)    # bobbing arrow
