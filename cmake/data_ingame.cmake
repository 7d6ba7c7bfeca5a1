# The in-game screens' art: dialog panels, the rank sheet, the money icon and the loading
# pictures. SVG sources come from tools/ingameart/make_svgs.py.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

set(INGAME_ART Data/Gfx/Animations/Interface/InGame)
pellory_svg(${INGAME_ART}/MenuPanel.svg)
pellory_svg(${INGAME_ART}/ResultPanel.svg)
pellory_svg(${INGAME_ART}/PrizePanel.svg)
pellory_svg(${INGAME_ART}/PrizeField.svg)
# The medals are the score panel's, larger; only the empty place is drawn for these screens.
pellory_sheet(${INGAME_ART}/Rang.png COLUMNS 4 SIZE 128x128 FRAMES
  ${INGAME_ART}/Rang/frame_00.svg
  Data/Gfx/Animations/Panel/Rang/frame_01.svg
  Data/Gfx/Animations/Panel/Rang/frame_02.svg
  Data/Gfx/Animations/Panel/Rang/frame_03.svg)
pellory_svg(Data/Gfx/Art/Interface/Icons/Money.svg)
foreach(n 01 02 03)
  pellory_svg(Data/Gfx/Art/Loading/Loading${n}.svg)
endforeach()
