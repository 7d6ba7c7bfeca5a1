# The game's bitmap fonts, baked from DejaVu (fonts-dejavu-core) by tools/fontbake.
#   pellory_font(<name> <Book|Bold> <pixel size>)
# makes build/game/Data/Fonts/<name>.tga and <name>.ftb: the font manager's folder is
# "Data\Fonts\" and a font's files are its name followed by ".tga" and ".ftb".
# Sizes are logical pixels of the 800x600 screen; they must still read at 640x480 (x 0.8).
set(PELLORY_DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
set(PELLORY_FONT_Book ${PELLORY_DEJAVU_DIR}/DejaVuSans.ttf)
set(PELLORY_FONT_Bold ${PELLORY_DEJAVU_DIR}/DejaVuSans-Bold.ttf)
foreach(face Book Bold)
  if(NOT EXISTS ${PELLORY_FONT_${face}})
    message(FATAL_ERROR "${PELLORY_FONT_${face}} is missing: install fonts-dejavu-core (scripts/setup.sh)")
  endif()
endforeach()

function(pellory_font name face size)
  set(base ${GAME_DIR}/Data/Fonts/${name})
  add_custom_command(OUTPUT ${base}.tga ${base}.ftb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/Data/Fonts
    COMMAND $<TARGET_FILE:fontbake> ${PELLORY_FONT_${face}} ${size} ${base}
    DEPENDS fontbake ${PELLORY_FONT_${face}}
    COMMENT "Baking font ${name} (DejaVu Sans ${face} ${size} px)" VERBATIM)
  set(DATA_OUTPUTS ${DATA_OUTPUTS} ${base}.tga ${base}.ftb PARENT_SCOPE)
endfunction()

pellory_font(def14 Bold 14)       # the default: buttons, floating scores, combo texts
pellory_font(small Book 12)       # small print
pellory_font(LittleText Book 13)  # tutorial and body text
pellory_font(BigText Bold 24)     # titles
pellory_font(Numbers Bold 28)     # scores and money
