# Plants a source file in a library's place and compiles it as the build compiles the library's
# own: with its include directories and definitions. A header of a folder the library uses must
# compile; a header of a folder beside it or above it must not be found.
#
#   cmake -DCOMPILER=c++ -DLIBRARY=images -DINCLUDES=<dirs> -DDEFINITIONS=<defs> -DWORK=<dir>
#         -DUSES=ui/core/KeyboardModifier.h -DREFUSES=canvas/controls/AspectRatioCaption.h
#         -P PlantedInclude.cmake
# USES and REFUSES may name several headers, between | or as a list.
foreach(required COMPILER LIBRARY INCLUDES WORK USES REFUSES)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "PlantedInclude.cmake needs -D${required}=...")
  endif()
endforeach()
string(REPLACE "|" ";" USES "${USES}")
string(REPLACE "|" ";" REFUSES "${REFUSES}")
include(${CMAKE_CURRENT_LIST_DIR}/PlantedFlags.cmake)
file(MAKE_DIRECTORY ${WORK})

# Compiles a file of LIBRARY that includes <header>; sets <result> to the compiler's exit code
# and <output> to what it printed.
function(compile_planted header result output)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(source ${WORK}/${LIBRARY}_${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} ${flags} ${source}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(header ${USES})
  compile_planted(${header} code out)
  if(NOT code EQUAL 0)
    string(APPEND failures "${LIBRARY}/ uses the folder of ${header}, yet including it does not compile:\n${out}\n")
  endif()
endforeach()
foreach(header ${REFUSES})
  compile_planted(${header} code out)
  if(code EQUAL 0)
    string(APPEND failures "${LIBRARY}/ does not use the folder of ${header}, yet including it compiles\n")
  elseif(NOT out MATCHES "${header}: No such file or directory|'${header}' file not found")
    string(APPEND failures "${LIBRARY}/ including ${header} fails, but not because the header is out of reach:\n${out}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
