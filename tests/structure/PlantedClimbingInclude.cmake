# Plants a source file in a folder of a library, as <library>/planted/ would stand in the source
# tree (the tree is mirrored by links), with an include that climbs out of its folder with "..",
# and runs on it the step the build runs before the library compiles. A climb into a folder the
# library uses passes; one into a folder beside it or above it, which the compiler alone would
# follow, stops the build.
#
#   cmake -DCOMPILER=c++ -DLIBRARY=online -DINCLUDES=<dirs> -DDEFINITIONS=<defs> -DWORK=<dir>
#         -DSOURCE_ROOT=<dir> -DSCOPE_FILE=<build>/include-scope-checks/online.cmake -DCHECK=<script>
#         -DUSES=../../model/project/ProjectItemOrderState.h -DREFUSES=../../export/run/ExportFileRecord.h
#         -P PlantedClimbingInclude.cmake
# USES and REFUSES may name several includes, between | or as a list.
foreach(required COMPILER LIBRARY INCLUDES WORK SOURCE_ROOT SCOPE_FILE CHECK USES REFUSES)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "PlantedClimbingInclude.cmake needs -D${required}=...")
  endif()
endforeach()
string(REPLACE "|" ";" USES "${USES}")
string(REPLACE "|" ";" REFUSES "${REFUSES}")

# The step runs for every library with every build: it did for this one.
get_filename_component(checks ${SCOPE_FILE} DIRECTORY)
if(NOT EXISTS ${checks}/${LIBRARY}.stamp)
  message(FATAL_ERROR "the build did not check the includes of ${LIBRARY}/ (no ${checks}/${LIBRARY}.stamp)")
endif()

# The tree as links to the source tree's folders, the library's own folder made of links to its
# subfolders beside the planted one.
set(tree ${WORK}/${LIBRARY}-tree)
file(REMOVE_RECURSE ${tree})
file(MAKE_DIRECTORY ${tree}/${LIBRARY}/planted)
file(GLOB top LIST_DIRECTORIES true ${SOURCE_ROOT}/*)
foreach(entry ${top})
  get_filename_component(name ${entry} NAME)
  if(NOT name STREQUAL LIBRARY)
    file(CREATE_LINK ${entry} ${tree}/${name} SYMBOLIC)
  endif()
endforeach()
file(GLOB own LIST_DIRECTORIES true ${SOURCE_ROOT}/${LIBRARY}/*)
foreach(entry ${own})
  get_filename_component(name ${entry} NAME)
  file(CREATE_LINK ${entry} ${tree}/${LIBRARY}/${name} SYMBOLIC)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/PlantedFlags.cmake)

# Plants a file of LIBRARY that includes <included>, its path on the include's line or, with a
# fifth argument, on the next line after a backslash, below a definition continued on a second
# line (so the include begins on the file's third line); sets <compiled> to whether the compiler
# alone takes it, <checked> to the build step's exit code and <output> to what the step printed.
function(plant included compiled checked output)
  string(MAKE_C_IDENTIFIER "${included}" name)
  if(ARGC GREATER 4)
    set(source ${tree}/${LIBRARY}/planted/${name}_continued.cpp)
    file(WRITE ${source} "#define PLANTED_CONTINUED \\\n    1\n#include \\\n    \"${included}\"\n")
  else()
    set(source ${tree}/${LIBRARY}/planted/${name}.cpp)
    file(WRITE ${source} "#include \"${included}\"\n")
  endif()
  execute_process(COMMAND ${COMPILER} ${flags} ${source} RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
  if(code EQUAL 0)
    set(${compiled} TRUE PARENT_SCOPE)
  else()
    set(${compiled} FALSE PARENT_SCOPE)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSCOPE_FILE=${SCOPE_FILE} -DSOURCES=${source} -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${checked} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(included ${USES})
  plant(${included} compiled code out)
  if(NOT code EQUAL 0)
    string(APPEND failures "${LIBRARY}/ uses the folder #include \"${included}\" climbs to, yet the build refuses it:\n${out}\n")
  endif()
endforeach()
foreach(included ${REFUSES})
  plant(${included} compiled code out)
  if(NOT compiled)
    string(APPEND failures "#include \"${included}\" does not compile in ${LIBRARY}/ on its own: the plant shows nothing\n")
  endif()
  if(code EQUAL 0)
    string(APPEND failures "${LIBRARY}/ does not use the folder #include \"${included}\" climbs to, yet the build takes it\n")
  elseif(NOT out MATCHES "planted/[A-Za-z0-9_]+\\.cpp:1: error: #include \"[^\"]+\" reaches [^ ]+, outside the folders ${LIBRARY} may include")
    string(APPEND failures "${LIBRARY}/ including \"${included}\" stops the build, but not for leaving its scope:\n${out}\n")
  endif()
endforeach()
# The same includes with their paths on the next line, as the compiler reads them too.
foreach(included ${REFUSES})
  plant(${included} compiled code out continued)
  if(NOT compiled)
    string(APPEND failures "#include \\ \"${included}\" does not compile in ${LIBRARY}/ on its own: the plant shows nothing\n")
  endif()
  if(code EQUAL 0)
    string(APPEND failures "${LIBRARY}/ does not use the folder #include \\ \"${included}\" climbs to, yet the build takes it\n")
  elseif(NOT out MATCHES "planted/[A-Za-z0-9_]+_continued\\.cpp:3: error: #include")
    # The line an editor goes to is where the include begins, counted as the compiler counts.
    string(APPEND failures "${LIBRARY}/ including \\ \"${included}\" is refused, but not at line 3 where it begins:\n${out}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
