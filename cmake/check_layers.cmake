# Fails when a file of a layer includes a header of a layer above it, or a front end includes
# another front end. Run by the build (the check_layers target), so a back edge stops the build
# before anything links. Usage: cmake -DSOURCE_DIR=<src> -DSTAMP=<file> -P check_layers.cmake
set(layers base platform textio settings soil conversions titles app app/form app/cli app/window app/win32)
set(rank_base 0)
set(rank_platform 1)
set(rank_textio 2)
set(rank_settings 3)
set(rank_soil 4)
set(rank_conversions 5)
set(rank_titles 6)
set(rank_app 7)
# The window's model, which knows no toolkit; its views are front ends.
set(rank_app/form 8)
# The front ends sit side by side on top; none may reach into another.
set(rank_app/cli 9)
set(rank_app/window 9)
set(rank_app/win32 9)

function(layer_of path out)
  set(found "")
  foreach(layer IN LISTS layers)
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${layer}/")
      set(found "${layer}")  # the longest match wins: app/cli over app
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(errors "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cc")
foreach(file IN LISTS files)
  layer_of("${file}" own)
  if(own STREQUAL "")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    layer_of("${header}" theirs)
    if(theirs STREQUAL "" OR theirs STREQUAL own)
      continue()
    endif()
    if(rank_${theirs} GREATER rank_${own}
       OR (rank_${theirs} EQUAL rank_${own} AND rank_${own} EQUAL 9))
      string(APPEND errors "  src/${file} (${own}) includes ${header} (${theirs})\n")
    endif()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "A lower layer includes a higher one:\n${errors}"
                      "Layers from the bottom: ${layers}")
endif()
if(STAMP)
  file(WRITE "${STAMP}" "layers checked\n")
endif()
