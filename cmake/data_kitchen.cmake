# The kitchen-well, its serving tables and their dishes. The frame SVGs are drawn by
# tools/kitchenart/make_svgs.py into the build tree (nothing generated is committed); the .ani
# files beside the sheets in data/ are copied.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

# kitchen_art(<name> <frames> <w>x<h>): Data/Gfx/Animations/KitchWell/<name>.png, one row; the
# generator refuses a frame count that differs from its own.
function(kitchen_art name count size)
  pellory_drawn_sheet(${CMAKE_SOURCE_DIR}/tools/kitchenart/make_svgs.py KitchWell/${name}
                      Data/Gfx/Animations/KitchWell/${name}.png ${count} ${size})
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
