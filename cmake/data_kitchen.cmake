# The kitchen-well, its serving tables and their dishes. The frame SVGs are drawn by
# tools/kitchenart/make_svgs.py into the build tree (nothing generated is committed) and laid
# into sheets with pellory_built_sheet; the .ani files beside the sheets in data/ are copied.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KITCHEN_ART_TOOL ${CMAKE_SOURCE_DIR}/tools/kitchenart/make_svgs.py)

# kitchen_art(<name> <frames> <w>x<h>): Data/Gfx/Animations/KitchWell/<name>.png, one row of
# <frames> cells; the generator refuses a frame count that differs from its own.
function(kitchen_art name count size)
  set(sheet KitchWell/${name})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/kitchenart/${sheet})
  set(svgs)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(APPEND svgs ${dir}/frame_0${i}.svg)
  endforeach()
  add_custom_command(OUTPUT ${svgs}
    COMMAND ${Python3_EXECUTABLE} ${KITCHEN_ART_TOOL} ${dir} ${sheet} ${count}
    DEPENDS ${KITCHEN_ART_TOOL} COMMENT "Drawing ${sheet}" VERBATIM)
  pellory_built_sheet(Data/Gfx/Animations/${sheet}.png COLUMNS ${count} SIZE ${size} FRAMES ${svgs})
  set(DATA_OUTPUTS ${DATA_OUTPUTS} PARENT_SCOPE)
endfunction()

kitchen_art(KitchWell 1 176x128)
kitchen_art(WaterOrders 4 64x28)
kitchen_art(FoodOrders 4 64x28)
kitchen_art(Drop 6 16x24)
kitchen_art(Leaf 1 32x24)
kitchen_art(Cook 4 64x52)
kitchen_art(Table 1 80x48)
kitchen_art(Food 2 32x32)
kitchen_art(Water 2 28x32)
