# `ninja data_pak` packs the built data (everything in DATA_OUTPUTS) into build/pak/data.pak.
# Not part of the default build: the game runs from the loose files in build/game/. An
# archive is for running it from a folder holding only the executable and data.pak.
function(pellory_data_pak)
  set(stage ${CMAKE_BINARY_DIR}/pak/stage)
  set(archive ${CMAKE_BINARY_DIR}/pak/data.pak)
  set(copies)
  foreach(f ${DATA_OUTPUTS})
    file(RELATIVE_PATH rel ${GAME_DIR} ${f})
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${f} ${stage}/${rel})
  endforeach()
  add_custom_command(OUTPUT ${archive}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    ${copies}
    COMMAND $<TARGET_FILE:pakpack> ${archive} ${stage}
    DEPENDS ${DATA_OUTPUTS} pakpack
    COMMENT "Packing the game data into ${archive}" VERBATIM)
  add_custom_target(data_pak DEPENDS ${archive})
endfunction()
# Every data rules file must have added its outputs first: run at the end of data/.
cmake_language(DEFER CALL pellory_data_pak)
