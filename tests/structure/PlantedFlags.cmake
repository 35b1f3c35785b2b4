# The compiler flags a planted file is checked with, as the build compiles the library's own
# sources: its include directories (INCLUDES) and definitions (DEFINITIONS), syntax only. Sets
# `flags`; included by the planting scripts beside it.
set(flags -std=c++20 -fsyntax-only)
foreach(dir ${INCLUDES})
  list(APPEND flags -I${dir})
endforeach()
foreach(definition ${DEFINITIONS})
  list(APPEND flags -D${definition})
endforeach()
