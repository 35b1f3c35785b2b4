# Helpers shared by every folder's CMakeLists.txt.
include(GoogleTest)

set(ORVIX_WARNINGS -Wall -Wextra)

# One static library per top-level folder, made of every source below it.
#   orvix_add_library(core DEPENDS platform)
function(orvix_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${ORVIX_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
endfunction()

# One test program per tested folder, made of every source in tests/<folder>/ and its subfolders
# (one per subsystem, as in the library); fixtures shared by the subfolders sit in tests/<folder>/.
# GL suites need a real X server with OpenGL; the others run on the offscreen platform.
#   orvix_add_test_suite(core LIBS core)
#   orvix_add_test_suite(imaging_gl LIBS imaging GL)
function(orvix_add_test_suite folder)
  cmake_parse_arguments(ARG "GL" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  set(target tests_${folder})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  target_compile_options(${target} PRIVATE ${ORVIX_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gmock)
  if(ARG_GL)
    set(env "QT_QPA_PLATFORM=xcb")
    set(labels gl)
  else()
    set(env "QT_QPA_PLATFORM=offscreen")
    set(labels headless)
  endif()
  gtest_discover_tests(${target}
    PROPERTIES ENVIRONMENT "${env}" LABELS "${labels}"
    DISCOVERY_TIMEOUT 60)
endfunction()
