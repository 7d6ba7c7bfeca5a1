# The options and high-score screens' art: their panels, the score rows and the difficulty
# tabs. SVG sources come from tools/optionsart/make_svgs.py.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

pellory_svg(Data/Gfx/Animations/Interface/Options/OptionsPanel.svg)
set(SCORES_ART Data/Gfx/Animations/Interface/Scores)
pellory_svg(${SCORES_ART}/ScoresPanel.svg)
pellory_svg(${SCORES_ART}/ClearPanel.svg)
pellory_svg(${SCORES_ART}/ScoreRows.svg)
# Tab frames: unchecked, hover, checked, disabled.
pellory_sheet(${SCORES_ART}/ScoreTab.png COLUMNS 4 SIZE 130x40)
