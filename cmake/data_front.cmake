# The menu background: its scene, the tree, the sun and its glow, and the eyes in the tree hollow (idle
# and three blinks). The frame SVGs are drawn by tools/frontart/make_svgs.py into the build tree;
# the .ani files beside the eye sheets in data/ are copied.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

set(FRONT_ART_TOOL ${CMAKE_SOURCE_DIR}/tools/frontart/make_svgs.py)
set(MENU_ART Data/Gfx/Art/Interface/Menu)
pellory_drawn_sheet(${FRONT_ART_TOOL} Scene ${MENU_ART}/Scene.png 1 800x600)
pellory_drawn_sheet(${FRONT_ART_TOOL} Tree ${MENU_ART}/Tree.png 1 270x545)
pellory_drawn_sheet(${FRONT_ART_TOOL} Sun ${MENU_ART}/Sun.png 1 96x96)
pellory_drawn_sheet(${FRONT_ART_TOOL} SunShine ${MENU_ART}/SunShine.png 1 256x256)
# eyes_art(<name> <frames>): Data/Gfx/Animations/Interface/Eyes/<name>.png, one row of 64x32.
foreach(eyes Eyes:4 Eyes01:6 Eyes02:8 Eyes03:9)
  string(REPLACE ":" ";" eyes ${eyes})
  list(GET eyes 0 name)
  list(GET eyes 1 count)
  pellory_drawn_sheet(${FRONT_ART_TOOL} ${name} Data/Gfx/Animations/Interface/Eyes/${name}.png ${count} 64x32)
endforeach()
