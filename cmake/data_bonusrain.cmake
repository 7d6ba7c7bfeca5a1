# Pictures of the bonuses and the rain drop (rules in pellory_art.cmake).
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

# One 48x48 token per kind of bonus; the nanny's bonus bar shows the same picture.
foreach(kind ExtraHand QuickLullaby Speed Charm Attractive Music Cook BonusToy Cheer)
  pellory_svg(Data/Gfx/Bonuses/${kind}.svg SIZE 48x48)
endforeach()
pellory_sheet(Data/Gfx/Animations/Effects/rain.png COLUMNS 1 SIZE 6x24)  # one falling drop
