# Each layer's view of the tree: its own headers and those below compile, one from the layer
# above does not. Run with -DCXX=... -DVIEWS=... -DWORK=...
file(MAKE_DIRECTORY ${WORK})
set(cases
  "engine|engine/xml.h|graphics/render.h"
  "graphics|graphics/render.h|gui/guimanager.h"
  "gui|gui/guimanager.h|app/application.h"
  "level|level/level.h|app/application.h"
  "app|app/application.h|game/gameapp.h")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 layer)
  list(GET parts 1 own)
  list(GET parts 2 above)
  foreach(header ${own} ${above})
    file(WRITE ${WORK}/probe.cpp "#include \"${header}\"\n")
    execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only -I${VIEWS}/${layer} ${WORK}/probe.cpp
      RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(header STREQUAL own AND NOT result EQUAL 0)
      message(FATAL_ERROR "${layer}: its own ${header} does not compile in its view")
    elseif(header STREQUAL above AND result EQUAL 0)
      message(FATAL_ERROR "${layer}: ${header} from the layer above compiles in its view")
    endif()
  endforeach()
endforeach()
