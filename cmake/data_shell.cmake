# The shell's art: the start-up logos and the HUD's tip panel.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

pellory_svg(Data/Gfx/Art/Logos/Studio.svg)
pellory_svg(Data/Gfx/Art/Logos/Pellory.svg)
pellory_svg(Data/Gfx/Animations/Interface/HUD/TipPanel.svg)
