# kobalux_add_library(<folder> [SOURCES ...] [USES ...])
# One library per folder of src/, named kobalux_<folder>. Each library sees only its own
# headers and those of the libraries it USES: its include root in the build tree holds a single
# link, <root>/<folder> -> src/<folder>, so `#include "cpu/cpu.h"` in a library that does not use
# kobalux_cpu fails to compile. USES are linked publicly, so what a library may include is what
# its users may include too.
function(kobalux_add_library folder)
  cmake_parse_arguments(L "" "" "SOURCES;USES" ${ARGN})
  set(name kobalux_${folder})
  set(root ${PROJECT_BINARY_DIR}/include_roots/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  if(L_SOURCES)
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${L_USES} PRIVATE kobalux_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${L_USES})
  endif()
endfunction()
