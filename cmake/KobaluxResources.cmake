# kobalux_add_big_resources(<target> <name> PREFIX <prefix> BASE <dir> FILES <file>...)
# Embeds the files as Qt resources <prefix>/<path below BASE>, as qt_add_resources does, but
# lets rcc write them into an object file itself (in two passes) instead of compiling them as a
# C++ array: megabytes of pictures take the compiler many seconds, on the way to the first
# window. The object is linked into every executable that uses <target>, directly, so that
# its registration of the resources is never dropped as an unused archive member. Only those
# links wait for it: <target> and the libraries using it compile while the files are made.
function(kobalux_add_big_resources target name)
  cmake_parse_arguments(R "" "PREFIX;BASE" "FILES" ${ARGN})
  set(entries "")
  foreach(file IN LISTS R_FILES)
    file(RELATIVE_PATH alias ${R_BASE} ${file})
    string(APPEND entries "    <file alias=\"${alias}\">${file}</file>\n")
  endforeach()
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT
       "<RCC>\n  <qresource prefix=\"${R_PREFIX}\">\n${entries}  </qresource>\n</RCC>\n")
  qt6_add_big_resources(objects ${qrc})
  add_custom_target(${name}_object DEPENDS ${objects})
  target_sources(${target} INTERFACE
                 "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${objects}>")
endfunction()
