# Pictures of the levels: backgrounds and their decorations (rules in pellory_art.cmake).
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

pellory_svg(Data/Gfx/Levels/Nursery.svg SIZE 800x600)     # the nursery with the score track and slot trays
pellory_svg(Data/Gfx/Levels/NurseryTop.svg SIZE 140x190)  # the bird mobile above the objects
