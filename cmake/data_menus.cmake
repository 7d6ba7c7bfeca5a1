# The menus' art: the level map, its points and arrow, the side panel, the small rank sheet and
# the levels' pictures. SVG sources come from tools/menuart/make_svgs.py.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

set(MENUS_ART Data/Gfx/Animations/Interface/Menus)
pellory_svg(${MENUS_ART}/Map.svg)
pellory_svg(${MENUS_ART}/MapArrow.svg)
pellory_svg(${MENUS_ART}/SidePanel.svg)
pellory_sheet(${MENUS_ART}/MapPoint.png COLUMNS 4 SIZE 24x24)
# The result screens' rank frames, smaller.
pellory_sheet(${MENUS_ART}/Rang.png COLUMNS 4 SIZE 64x64 FRAMES
  Data/Gfx/Animations/Interface/InGame/Rang/frame_00.svg
  Data/Gfx/Animations/Panel/Rang/frame_01.svg
  Data/Gfx/Animations/Panel/Rang/frame_02.svg
  Data/Gfx/Animations/Panel/Rang/frame_03.svg)

