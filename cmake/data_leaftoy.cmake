# Pictures of the leaf, the toy place and the musical instrument (rules in pellory_art.cmake).
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

pellory_sheet(Data/Gfx/Animations/Leaf/Leaf.png COLUMNS 1 SIZE 40x28)          # lying on the floor
pellory_sheet(Data/Gfx/Animations/Leaf/LeafFall.png COLUMNS 4 SIZE 40x40)      # fluttering down
pellory_sheet(Data/Gfx/Animations/ToyPlace/ToyShelf.png COLUMNS 1 SIZE 96x80)  # the shelf
pellory_sheet(Data/Gfx/Animations/ToyPlace/Toys.png COLUMNS 3 SIZE 80x32)      # three, two, one toy
pellory_sheet(Data/Gfx/Animations/MusInstr/Idle.png COLUMNS 1 SIZE 72x88)      # the piano at rest
pellory_sheet(Data/Gfx/Animations/MusInstr/Play.png COLUMNS 4 SIZE 72x88)      # playing
