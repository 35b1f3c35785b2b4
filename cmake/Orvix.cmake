# Helpers shared by every folder's CMakeLists.txt.
include(GoogleTest)

set(ORVIX_WARNINGS -Wall -Wextra)
# GCC 12's optimiser reports overlapping copies inside std::string's operator+ ("+" + text) that
# cannot happen (a known false positive of -Wrestrict at -O2 and above); it hides nothing of ours.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ORVIX_WARNINGS -Wno-restrict)
endif()

# Test code (the suites, their shared doubles, the fuzz replays and the programs beside them) builds
# for a short build: GCC's optimisation for debugging (-Og), which still runs the analyses that the
# warnings need, and line tables for its debug information, so that a stack or a debugger still
# points at the line. The libraries and the program keep the build type's full optimisation and
# debug information, and so do the tests' calls into them.
set(ORVIX_TEST_CODE_OPTIONS "$<$<CONFIG:RelWithDebInfo>:-Og;-g1>")

# Test sources are compiled together, up to ORVIX_TEST_BATCH files of one folder in one unit (a unity
# build): a test file is mostly the framework's and the libraries' headers and the templates they
# instantiate, which a batch reads and compiles once. The files of one batch share one scope, so a
# name of a file's own (in an unnamed namespace, or static) must not be given again by another file
# of its folder, nor may a file rely on another's `using namespace`. A new file changes only its own
# folder's batches. -DORVIX_TEST_UNITY=OFF compiles every file alone, to find which one a
# compiler message is about.
option(ORVIX_TEST_UNITY "Compile the test sources of a folder together, in batches" ON)
set(ORVIX_TEST_BATCH 16 CACHE STRING "Test sources of one folder compiled together")
# The libraries' sources likewise (orvix_unity_batches below); -DORVIX_LIBRARY_UNITY=OFF compiles
# each alone, for a quicker rebuild of one changed file or to find which one a message is about.
option(ORVIX_LIBRARY_UNITY "Compile the library sources of a folder together, in batches" ON)
set(ORVIX_LIBRARY_BATCH 16 CACHE STRING "Library sources of one folder compiled together")

# Compiles the sources of <target> together, up to <batch> files of one folder in one unit (a unity
# build): a batch reads and compiles the headers its files share, and the templates and inline
# functions they instantiate, once. The files of one batch share one scope, so a name a file gives
# itself (in its unnamed namespace, or static, or a macro) must not be given again by another file
# of its folder, nor may a file rely on another's `using namespace`. A new file changes only its own
# folder's batches.
#   orvix_unity_batches(core ${ORVIX_LIBRARY_BATCH})
function(orvix_unity_batches target batch_size)
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(folders "")
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${target_dir})
    if(NOT path MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(folder ${path} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      set(files_${key} 0)
    endif()
    math(EXPR batch "${files_${key}} / ${batch_size}")
    math(EXPR files_${key} "${files_${key}} + 1")
    list(FIND folders ${key} folder_index)
    set_property(SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${folder_index}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A class of a file's unnamed namespace is its own even when the file is compiled as part of a
  # batch, which GCC takes for a header.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

option(ORVIX_TEST_DEBUG_INFO "Keep the debug information in the test programs" OFF)

# Gives <target>, made of test code, the warnings and the test code's build options, and puts its
# sources into batches.
#   orvix_test_code(tests_journey)
function(orvix_test_code target)
  target_compile_options(${target} PRIVATE ${ORVIX_WARNINGS} ${ORVIX_TEST_CODE_OPTIONS})
  # Each test program would hold its own copy of the libraries' debug information, several
  # gigabytes in all. A test reports its failures by file and line without it, and a stack by the
  # symbols, which stay: the programs are linked without it, unless -DORVIX_TEST_DEBUG_INFO=ON (to
  # debug a test). The sanitizer builds keep it, compressed, for the file and line of each frame
  # of their reports.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    if(ORVIX_SANITIZE)
      target_link_options(${target} PRIVATE -Wl,--compress-debug-sections=zlib)
    elseif(NOT ORVIX_TEST_DEBUG_INFO)
      target_link_options(${target} PRIVATE -Wl,--strip-debug)
    endif()
  endif()
  if(ORVIX_TEST_UNITY)
    orvix_unity_batches(${target} ${ORVIX_TEST_BATCH})
  endif()
endfunction()

# Include scopes. A library does not see the source root: its include directory is a folder of
# the build tree, <build>/include-scopes/<folder>, holding links to itself and to the folders its
# CMakeLists.txt names (DEPENDS and PRIVATE_DEPENDS) and, in turn, to what those name, so that
# including a header of a folder it does not use, higher or beside it, does not compile; a step
# before each library and suite compiles (orvix_check_include_scope) refuses the paths that climb
# out of a folder with "..", which the compiler would follow. scripts/check-layering checks what
# a compiler cannot see (declarations, names another file has brought in, the C libraries).
set(ORVIX_SCOPES_DIR ${PROJECT_BINARY_DIR}/include-scopes)

# Makes <build>/include-scopes/<scope> hold a link <name> to <source folder> for each pair
# given, and nothing else.
#   orvix_make_scope(tests-support support ${PROJECT_SOURCE_DIR}/tests/support)
function(orvix_make_scope scope)
  set(dir ${ORVIX_SCOPES_DIR}/${scope})
  file(MAKE_DIRECTORY ${dir})
  set(wanted "")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name target)
    list(APPEND wanted ${dir}/${name})
    file(CREATE_LINK ${target} ${dir}/${name} SYMBOLIC)
  endwhile()
  file(GLOB present LIST_DIRECTORIES true ${dir}/*)
  foreach(entry ${present})
    if(NOT entry IN_LIST wanted)
      file(REMOVE ${entry})
    endif()
  endforeach()
endfunction()

# A step of <target>'s build, before its sources compile, that refuses an include of <sources>
# reaching a file of the source tree outside the folders of <target>'s include directories: a
# quoted include is looked for beside its file before the scopes, and ".." climbs out of a folder
# (cmake/CheckIncludeScope.cmake).
#   orvix_check_include_scope(online ${sources})
function(orvix_check_include_scope target)
  set(dir ${PROJECT_BINARY_DIR}/include-scope-checks)
  set(scope_file ${dir}/${target}.cmake)
  file(GENERATE OUTPUT ${scope_file} CONTENT "set(CHECKED \"${target}\")
set(SOURCE_ROOT \"${PROJECT_SOURCE_DIR}\")
set(BINARY_ROOT \"${PROJECT_BINARY_DIR}\")
set(SCOPES_DIR \"${ORVIX_SCOPES_DIR}\")
set(INCLUDE_DIRS \"$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>\")
set(SOURCES \"${ARGN}\")
")
  add_custom_command(OUTPUT ${dir}/${target}.stamp
    COMMAND ${CMAKE_COMMAND} -DSCOPE_FILE=${scope_file} -DSTAMP=${dir}/${target}.stamp
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeScope.cmake
    DEPENDS ${ARGN} ${scope_file} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeScope.cmake
    COMMENT "Checking that the includes of ${target} stay in its include scope"
    VERBATIM)
  add_custom_target(${target}_include_scope DEPENDS ${dir}/${target}.stamp)
  add_dependencies(${target} ${target}_include_scope)
endfunction()

# The folders library <folder> uses, itself first: those <uses> names (libraries and other
# targets) and what each of them uses, kept for the folders above it. Each must come before
# <folder> in ORVIX_FOLDERS.
#   orvix_library_uses(images ui model Qt6::Core)
function(orvix_library_uses folder)
  list(FIND ORVIX_FOLDERS ${folder} own)
  if(own LESS 0)
    message(FATAL_ERROR "${folder} is not in ORVIX_FOLDERS")
  endif()
  set(closure ${folder})
  foreach(used ${ARGN})
    list(FIND ORVIX_FOLDERS ${used} index)
    if(index LESS 0)
      continue()
    endif()
    if(NOT index LESS own)
      message(FATAL_ERROR "${folder} may not use ${used}: ${used} comes after ${folder} in ORVIX_FOLDERS")
    endif()
    get_property(reached GLOBAL PROPERTY ORVIX_USES_${used})
    list(APPEND closure ${reached})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY ORVIX_USES_${folder} ${closure})
endfunction()

# The include directory of library <folder> (after orvix_library_uses): the folders a file of
# <folder> may include.
function(orvix_library_scope folder out)
  get_property(uses GLOBAL PROPERTY ORVIX_USES_${folder} SET)
  if(NOT uses)
    message(FATAL_ERROR "${folder} has no library yet: its scope is made by orvix_add_library")
  endif()
  get_property(uses GLOBAL PROPERTY ORVIX_USES_${folder})
  set(pairs "")
  foreach(used ${uses})
    list(APPEND pairs ${used} ${PROJECT_SOURCE_DIR}/${used})
  endforeach()
  orvix_make_scope(${folder} ${pairs})
  set(${out} ${ORVIX_SCOPES_DIR}/${folder} PARENT_SCOPE)
endfunction()

# The include directory that shows tests/support, and no other folder of tests/, to whoever uses
# the shared test doubles (`#include "support/TempHome.h"`).
function(orvix_test_support_scope out)
  orvix_make_scope(tests-support support ${PROJECT_SOURCE_DIR}/tests/support)
  set(${out} ${ORVIX_SCOPES_DIR}/tests-support PARENT_SCOPE)
endfunction()

# Gives <target> the include scope of library <folder> for its own sources, for a program that
# is built from a library's sources without linking the library.
function(orvix_use_scope target folder)
  orvix_library_scope(${folder} scope)
  target_include_directories(${target} PRIVATE ${scope})
endfunction()

# The standard library's headers that most library sources include, compiled once for all the
# libraries (a precompiled header, GCC only: clang refuses one made with other definitions). A source
# then reads them ready-made instead of parsing them again; they come first in every source of a
# library, so each source still includes what it uses for builds without them.
set(ORVIX_LIBRARY_PCH_HEADERS <algorithm> <any> <array> <atomic> <chrono> <cmath> <cstdint> <exception>
    <filesystem> <functional> <map> <memory> <mutex> <optional> <string> <string_view> <utility> <vector>)
option(ORVIX_PCH "Compile the libraries with a precompiled header of the standard library's" ON)

# Gives library <target> the precompiled header of the libraries, made by a target of its own on
# first use.
function(orvix_library_pch target)
  if(NOT ORVIX_PCH OR NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    return()
  endif()
  if(NOT TARGET orvix_library_pch)
    set(source ${PROJECT_BINARY_DIR}/generated/LibraryPch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The owner of the libraries' precompiled header.\n")
    add_library(orvix_library_pch OBJECT ${source})
    target_compile_options(orvix_library_pch PRIVATE ${ORVIX_WARNINGS})
    # clang stamps a precompiled header with its time, which ccache would take for a change.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_compile_options(orvix_library_pch PRIVATE -Xclang -fno-pch-timestamp)
    endif()
    target_precompile_headers(orvix_library_pch PRIVATE ${ORVIX_LIBRARY_PCH_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM orvix_library_pch)
  # Through a precompiled header GCC 12 no longer holds back what its optimiser finds inside the
  # standard library's own code: the copies inside std::string's operator+ that it takes for
  # overlapping (see -Wno-restrict above) it then also reports as out of bounds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# Compiles every header of the folders given (paths from the project's root) on its own, in the
# include scope of <library>, as part of the build: a header that leans on what another header
# brought in before it (a name it neither includes nor declares) fails the build.
#   orvix_headers_compile_alone(gallery gallery)
function(orvix_headers_compile_alone library)
  set(sources "")
  foreach(folder ${ARGN})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header ${headers})
      string(MAKE_C_IDENTIFIER ${header} name)
      set(source ${PROJECT_BINARY_DIR}/generated/headers-alone/${name}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
      list(APPEND sources ${source})
    endforeach()
  endforeach()
  set(target headers_alone_${library})
  add_library(${target} OBJECT ${sources})
  target_compile_options(${target} PRIVATE ${ORVIX_WARNINGS})
  # What the library's own sources are compiled with: its scope and the outside libraries it uses
  # privately (platform/'s Qt), whose headers its private headers include. Called where the
  # library is made, which sees the outside libraries it names.
  get_target_property(private ${library} ORVIX_PRIVATE_DEPENDS)
  if(NOT private)
    set(private "")
  endif()
  target_link_libraries(${target} PRIVATE ${library} ${private})
  # The standard library's headers come from the libraries' precompiled header, as they do in every
  # library's own build: the check is of the project's own names, and parsing the standard headers
  # again for each of some nine hundred headers would cost a small machine minutes of every build.
  # (Not where Qt makes the code position-independent, as for the libraries.)
  get_target_property(uses ${library} LINK_LIBRARIES)
  if(NOT "${uses};${private}" MATCHES "Qt6::")
    orvix_library_pch(${target})
  endif()
endfunction()

# One static library per top-level folder, made of every source below it. DEPENDS and
# PRIVATE_DEPENDS name the folders it uses directly (every folder one of its files includes) and
# the outside libraries; its include scope is made of those folders and what they use.
#   orvix_add_library(core DEPENDS platform)
function(orvix_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  orvix_library_uses(${name} ${ARG_DEPENDS} ${ARG_PRIVATE_DEPENDS})
  orvix_library_scope(${name} scope)
  target_include_directories(${name} PUBLIC ${scope})
  target_compile_options(${name} PRIVATE ${ORVIX_WARNINGS})
  if(ORVIX_LIBRARY_UNITY)
    orvix_unity_batches(${name} ${ORVIX_LIBRARY_BATCH})
  endif()
  # Qt makes the code that uses it position-independent, which the shared precompiled header is not.
  if(NOT "${ARG_DEPENDS};${ARG_PRIVATE_DEPENDS}" MATCHES "Qt6::")
    orvix_library_pch(${name})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  set_property(TARGET ${name} PROPERTY ORVIX_PRIVATE_DEPENDS ${ARG_PRIVATE_DEPENDS})
  orvix_check_include_scope(${name} ${sources})
  # Every header of the library compiles on its own, as part of the tests' build.
  if(ORVIX_BUILD_TESTS)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    orvix_headers_compile_alone(${name} ${folder})
  endif()
endfunction()

# One test program per tested folder, made of every source in tests/<folder>/ and its subfolders
# (one per subsystem, as in the library); fixtures shared by the subfolders sit in tests/<folder>/.
# A suite includes what its library may include (through the library's scope), its own folder
# and tests/support.
# GL suites need a real X server with OpenGL; the others run on the offscreen platform.
#   orvix_add_test_suite(core LIBS core)
#   orvix_add_test_suite(imaging_gl LIBS imaging GL)
function(orvix_add_test_suite folder)
  cmake_parse_arguments(ARG "GL" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  set(target tests_${folder})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  orvix_test_code(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gmock)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  orvix_check_include_scope(${target} ${sources} ${headers})
  if(ARG_GL)
    # The window tests share the one X display the run gives them, and the keyboard and the
    # active window belong to a display, not a program: two of them side by side would take the
    # focus from each other, so they run one at a time (beside every test of no window).
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=xcb" LABELS gl RESOURCE_LOCK x-display)
  else()
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS headless)
  endif()
  gtest_discover_tests(${target}
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()
