# Art rules shared by the data_*.cmake files (included from data/CMakeLists.txt, so
# CMAKE_CURRENT_SOURCE_DIR is data/). Paths are given relative to data/ and land at the same
# relative path under build/game/; every output is appended to DATA_OUTPUTS.
#
#   pellory_svg(<dir/name.svg> [SIZE <w>x<h>])
#       rasterises data/<dir/name.svg> to build/game/<dir/name.png> (at the SVG's own size
#       unless SIZE is given).
#   pellory_sheet(<dir/name.png> COLUMNS <n> SIZE <w>x<h> [FRAMES <svg>...])
#       a sheet for a grid .ani: each frame is rasterised at exactly <w>x<h> and the frames are
#       laid row-major, <n> per row, with cells tiling from (0, 0) and no gaps; a short last
#       row stays transparent. FRAMES (relative to data/) default to every *.svg in the folder
#       data/<dir/name>/ in name order (frame_00.svg, frame_01.svg, ...).
#   pellory_drawn_sheet(<tool.py> <drawing> <dir/name.png> <count> <w>x<h>)
#       a one-row sheet of <count> frames that the Python generator <tool.py> draws: the build
#       runs "<tool.py> <folder> <drawing> <count>", which writes frame_00.svg ... into the
#       build tree under <tool's folder name>/<drawing>/, and lays them out as pellory_sheet does;
#       the sheet is remade when the generator changes.
#
# The .ani text files live beside their images in data/ and are copied as they are; they name
# their image by its path from the game's folder, e.g. Data\Gfx\Animations\Check.png.
include_guard(GLOBAL)

find_program(PELLORY_RSVG rsvg-convert)
find_program(PELLORY_MONTAGE montage)
if(NOT PELLORY_RSVG OR NOT PELLORY_MONTAGE)
  message(FATAL_ERROR "rsvg-convert or montage is missing: install librsvg2-bin and imagemagick (scripts/setup.sh)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)  # the drawing generators

function(_pellory_parse_size size out_w out_h)
  if(NOT size MATCHES "^([0-9]+)x([0-9]+)$")
    message(FATAL_ERROR "art size '${size}' is not <width>x<height>")
  endif()
  set(${out_w} ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${out_h} ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

function(pellory_svg svg)
  cmake_parse_arguments(ART "" "SIZE" "" ${ARGN})
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel ${svg})
  set(out ${GAME_DIR}/${rel})
  get_filename_component(out_dir ${out} DIRECTORY)
  set(size_args)
  if(ART_SIZE)
    _pellory_parse_size(${ART_SIZE} w h)
    set(size_args -w ${w} -h ${h})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${PELLORY_RSVG} ${size_args} -o ${out} ${src}
    DEPENDS ${src} COMMENT "Rasterising ${svg}" VERBATIM)
  set(DATA_OUTPUTS ${DATA_OUTPUTS} ${out} PARENT_SCOPE)
endfunction()

function(pellory_sheet png)
  cmake_parse_arguments(ART "" "COLUMNS;SIZE" "FRAMES" ${ARGN})
  string(REGEX REPLACE "\\.png$" "" stem ${png})
  if(NOT ART_FRAMES)
    file(GLOB ART_FRAMES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
      ${CMAKE_CURRENT_SOURCE_DIR}/${stem}/*.svg)
    list(SORT ART_FRAMES)
  endif()
  if(NOT ART_FRAMES)
    message(FATAL_ERROR "pellory_sheet(${png}): no frames in data/${stem}/")
  endif()
  list(TRANSFORM ART_FRAMES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  _pellory_assemble_sheet(${png} "${ART_COLUMNS}" "${ART_SIZE}" "${ART_FRAMES}")
  set(DATA_OUTPUTS ${DATA_OUTPUTS} ${GAME_DIR}/${png} PARENT_SCOPE)
endfunction()

function(pellory_drawn_sheet tool drawing png count size)
  get_filename_component(tool_dir ${tool} DIRECTORY)
  get_filename_component(tool_dir ${tool_dir} NAME)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${tool_dir}/${drawing})
  set(svgs)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    if(i LESS 10)
      set(i 0${i})
    endif()
    list(APPEND svgs ${dir}/frame_${i}.svg)
  endforeach()
  add_custom_command(OUTPUT ${svgs}
    COMMAND ${Python3_EXECUTABLE} ${tool} ${dir} ${drawing} ${count}
    DEPENDS ${tool} ${CMAKE_SOURCE_DIR}/tools/artlib/artlib.py COMMENT "Drawing ${drawing}" VERBATIM)
  _pellory_assemble_sheet(${png} "${count}" "${size}" "${svgs}")
  set(DATA_OUTPUTS ${DATA_OUTPUTS} ${GAME_DIR}/${png} PARENT_SCOPE)
endfunction()

# Rasterises each frame (absolute SVG paths) at exactly the cell size and lays them into the sheet.
function(_pellory_assemble_sheet png columns size frames)
  if(NOT columns OR NOT size)
    message(FATAL_ERROR "pellory_sheet(${png}) needs COLUMNS and SIZE")
  endif()
  _pellory_parse_size(${size} w h)
  string(REGEX REPLACE "\\.png$" "" stem ${png})
  set(frame_pngs)
  set(frame_dir ${CMAKE_CURRENT_BINARY_DIR}/art/${stem})
  foreach(svg ${frames})
    get_filename_component(name ${svg} NAME_WE)
    set(frame_png ${frame_dir}/${name}.png)
    add_custom_command(OUTPUT ${frame_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${frame_dir}
      COMMAND ${PELLORY_RSVG} -w ${w} -h ${h} -o ${frame_png} ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND frame_pngs ${frame_png})
  endforeach()
  set(out ${GAME_DIR}/${png})
  get_filename_component(out_dir ${out} DIRECTORY)
  # PNG32: always 8-bit RGBA; no ancillary chunks, so the same frames give the same bytes.
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${PELLORY_MONTAGE} -background none ${frame_pngs} -tile ${columns}x
            -geometry +0+0 -strip -define png:exclude-chunks=all PNG32:${out}
    DEPENDS ${frame_pngs} COMMENT "Assembling the sheet ${png}" VERBATIM)
endfunction()
