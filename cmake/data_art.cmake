# The game's pictures: SVG sources under data/, rasterised into build/game/ at the same path.
# One line per picture or sheet; the rules and the conventions are in pellory_art.cmake:
#   pellory_svg(<dir/name.svg> [SIZE <w>x<h>])                    -> <dir/name.png>
#   pellory_sheet(<dir/name.png> COLUMNS <n> SIZE <w>x<h> [FRAMES ...]) frames from <dir/name>/*.svg
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

# Effects shared by many objects.
pellory_sheet(Data/Gfx/Animations/Effects/star.png COLUMNS 4 SIZE 32x32)  # star.ani: sparkle, 8 frames
pellory_svg(Data/Gfx/Animations/Check.svg SIZE 24x24)                     # Check.ani: queue mark

# The window's icon.
pellory_svg(Data/Gfx/Icon.svg SIZE 64x64)
