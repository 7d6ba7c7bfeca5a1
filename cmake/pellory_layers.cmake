# pellory_layer(NAME [LOWER...] [EXCLUDE FILE...]): the library pellory_NAME from every .cpp
# under NAME/ (less the excluded files), compiled against a view of the tree that shows NAME/
# and the LOWER folders only, and linked to the LOWER libraries.
set(PELLORY_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layers)

# pellory_view(NAME DIR...): the folder build/layers/NAME showing only those source folders.
function(pellory_view name)
  set(view ${PELLORY_LAYER_VIEWS}/${name})
  file(MAKE_DIRECTORY ${view})
  foreach(dir ${ARGN})
    if(NOT IS_SYMLINK ${view}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${view}/${dir} SYMBOLIC)
    endif()
  endforeach()
endfunction()

function(pellory_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE")
  set(lower ${arg_UNPARSED_ARGUMENTS})
  set(view ${PELLORY_LAYER_VIEWS}/${name})
  pellory_view(${name} ${name} ${lower})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  foreach(skip ${arg_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${name}/${skip})
  endforeach()
  if(sources)
    add_library(pellory_${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder whose classes are still to come.
    add_library(pellory_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(pellory_${name} ${scope} ${view})
  foreach(dir ${lower})
    if(TARGET pellory_${dir})
      target_link_libraries(pellory_${name} ${scope} pellory_${dir})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY PELLORY_LAYERS ${name})
endfunction()
