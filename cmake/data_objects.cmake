# Pictures of the dustbin, the score panel and the time indicator (rules in pellory_art.cmake).
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

pellory_sheet(Data/Gfx/Animations/Dustbin/Dustbin.png COLUMNS 2 SIZE 56x64)        # rest, lid flapped
pellory_sheet(Data/Gfx/Animations/Dustbin/DustbinHint.png COLUMNS 2 SIZE 32x32)    # bobbing arrow
pellory_sheet(Data/Gfx/Animations/Panel/Marker.png COLUMNS 1 SIZE 16x24)           # scroller marker
pellory_sheet(Data/Gfx/Animations/Panel/Combo.png COLUMNS 3 SIZE 32x32)            # award kinds 1..6
pellory_sheet(Data/Gfx/Animations/Panel/Rang.png COLUMNS 4 SIZE 96x96)             # none, goal, expert, master
pellory_sheet(Data/Gfx/Animations/TimeIndicator/Indicator.png COLUMNS 4 SIZE 56x56) # 8 steps of the level time
