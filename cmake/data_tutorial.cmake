# Pictures of the tutorial pages: the page panel, the bobbing arrow and the pointing hand.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

pellory_svg(Data/Gfx/Tutorial/Page.svg SIZE 400x112)                  # panel behind a page's text
pellory_sheet(Data/Gfx/Tutorial/Arrow.png COLUMNS 4 SIZE 48x56)       # arrow bobbing down
pellory_sheet(Data/Gfx/Tutorial/Hand.png COLUMNS 2 SIZE 48x56)        # hand hovering, pressing
