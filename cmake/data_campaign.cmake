# The campaign: tools/levelgen makes the level files, the level set, each level's own shop file,
# the baby-bird files with their wish lists, the rooms, decorations, previews and shop pictures
# from the descriptions in data/Campaign/ (nothing of it is committed). The descriptions are
# checked when cmake runs, so a refused level stops the configure with its name.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)  # Python and rsvg-convert
option(PELLORY_CAMPAIGN_TUTORIALS "Levels name their tutorial (DETAILS) files once those exist" ON)

set(LEVELGEN ${CMAKE_SOURCE_DIR}/tools/levelgen/levelgen.py)
file(GLOB LEVELGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/levelgen/*.py)
file(GLOB CAMPAIGN_DESCRIPTIONS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Campaign/*.lvl)
# What the descriptions are checked against: a new or removed file here configures again.
file(GLOB_RECURSE CAMPAIGN_INPUTS CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/Data/Objects/*.xml ${CMAKE_CURRENT_SOURCE_DIR}/Data/Levels/Details-*.xml
  ${CMAKE_CURRENT_SOURCE_DIR}/Data/Upgrades/ZoneUpgrades.xml ${CMAKE_CURRENT_SOURCE_DIR}/Data/Upgrades/Level-*.xml ${CMAKE_CURRENT_SOURCE_DIR}/GUI/StartGame.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CAMPAIGN_DESCRIPTIONS} ${LEVELGEN_SOURCES} ${CAMPAIGN_INPUTS})

set(levelgen_flags)
if(NOT PELLORY_CAMPAIGN_TUTORIALS)
  set(levelgen_flags --no-details)
endif()
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${LEVELGEN} list --data ${CMAKE_CURRENT_SOURCE_DIR} ${levelgen_flags}
  OUTPUT_VARIABLE campaign_files ERROR_VARIABLE campaign_error RESULT_VARIABLE campaign_rc)
if(NOT campaign_rc EQUAL 0)
  message(FATAL_ERROR "The campaign's descriptions are refused:\n${campaign_error}")
endif()
string(REPLACE "\n" ";" campaign_files "${campaign_files}")
list(FILTER campaign_files EXCLUDE REGEX "^$")
list(TRANSFORM campaign_files PREPEND ${GAME_DIR}/)

add_custom_command(OUTPUT ${campaign_files}
  COMMAND ${Python3_EXECUTABLE} ${LEVELGEN} build --data ${CMAKE_CURRENT_SOURCE_DIR} --out ${GAME_DIR}
          --svg ${CMAKE_CURRENT_BINARY_DIR}/levelgen --rsvg ${PELLORY_RSVG} ${levelgen_flags}
  DEPENDS ${LEVELGEN_SOURCES} ${CMAKE_SOURCE_DIR}/tools/artlib/artlib.py ${CAMPAIGN_DESCRIPTIONS} ${CAMPAIGN_INPUTS}
  COMMENT "Making the campaign" VERBATIM)
list(APPEND DATA_OUTPUTS ${campaign_files})
