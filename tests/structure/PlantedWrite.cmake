# Plants a source file in a library's place that writes a setting of a page's zone (or, with
# -DWRITES=page, the page's list of items), and compiles it
# as the build compiles the library's own: with its include directories and definitions. Without
# the right to write (model/page/PageWrite.h, which only the model's folders may include: the
# layering check refuses it elsewhere) the write must not compile; with it, it must.
#
#   cmake -DCOMPILER=c++ -DLIBRARY=canvas -DINCLUDES=<dirs> -DDEFINITIONS=<defs> -DWORK=<dir>
#         -DWITH_RIGHT=OFF [-DWRITES=zone|page] -P PlantedWrite.cmake
foreach(required COMPILER LIBRARY INCLUDES WORK WITH_RIGHT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "PlantedWrite.cmake needs -D${required}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/PlantedFlags.cmake)
file(MAKE_DIRECTORY ${WORK})

# What is written: a zone's setting, or the page's own list of items.
if(NOT DEFINED WRITES)
  set(WRITES zone)
endif()
set(source ${WORK}/${LIBRARY}_writes_a_${WRITES}.cpp)
if(WRITES STREQUAL "page")
  set(text "#include \"model/page/CanvasContent.h\"\n")
  set(write "void Planted(CanvasContent& page) { page.SetChildren({}, {}); }\n")
else()
  set(text "#include \"model/dropzones/DropZone.h\"\n")
  set(write "void Planted(DropZone& zone) { zone.SetFill(true, {}); }\n")
endif()
if(WITH_RIGHT)
  string(APPEND text "#include \"model/page/PageWrite.h\"\n")
endif()
string(APPEND text "${write}")
file(WRITE ${source} "${text}")
execute_process(COMMAND ${COMPILER} ${flags} ${source}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(WITH_RIGHT AND NOT code EQUAL 0)
  message(FATAL_ERROR "${LIBRARY}/ writing a ${WRITES} with the right to write does not compile:\n${out}")
elseif(NOT WITH_RIGHT AND code EQUAL 0)
  message(FATAL_ERROR "${LIBRARY}/ writes a ${WRITES} without the right to write, and it compiles")
elseif(NOT WITH_RIGHT AND NOT out MATCHES "incomplete type 'const PageWrite'")
  message(FATAL_ERROR "${LIBRARY}/ writing a ${WRITES} fails, but not for want of the right to write:\n${out}")
endif()
