# The browser build (preset "web", emscripten's toolchain): the core libraries and their tests
# in WebAssembly, and the site in web/. What runs at build time comes from a host build of the
# same sources (KOBALUX_HOST_BUILD): kobalux-asm assembles the monitor, artgen's pictures and
# sounds, and the tool that prepares them for the site.
set(KOBALUX_HOST_BUILD "${PROJECT_SOURCE_DIR}/build/release"
    CACHE PATH "A host build of Kobalux whose tools and generated art the web build uses")
set(KOBALUX_HOST_ASM "${KOBALUX_HOST_BUILD}/tools/asm/kobalux-asm")
set(KOBALUX_HOST_WEBART "${KOBALUX_HOST_BUILD}/tools/webart/kobalux-webart")
set(KOBALUX_HOST_ART "${KOBALUX_HOST_BUILD}/resources/generated")
foreach(needed KOBALUX_HOST_ASM KOBALUX_HOST_WEBART KOBALUX_HOST_ART)
  if(NOT EXISTS "${${needed}}")
    message(FATAL_ERROR "The web build needs ${${needed}} from a host build; make one with\n"
            "  cmake --preset release && cmake --build --preset release --target kobalux-asm "
            "kobalux-webart kobalux_generated_art\n(or set KOBALUX_HOST_BUILD to another host build)")
  endif()
endforeach()

include(${PROJECT_SOURCE_DIR}/cmake/KobaluxFonts.cmake)

add_executable(kobalux-asm IMPORTED)
set_target_properties(kobalux-asm PROPERTIES IMPORTED_LOCATION "${KOBALUX_HOST_ASM}")

# No threads in the page: the run control uses the frames driver there (no -pthread, so no
# SharedArrayBuffer and no cross-origin isolation is needed from the web server).
add_library(Threads::Threads INTERFACE IMPORTED)

# OpenAL is emscripten's, on Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${EMSCRIPTEN_SYSROOT}/include/AL"
  INTERFACE_LINK_OPTIONS "-lopenal")

# GoogleTest from Debian's sources (package googletest), built for WebAssembly with exceptions
# so that failing checks are reported rather than aborting. The test programs run under node with
# the real file system.
function(kobalux_add_web_googletest)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
  # Its own GTest:: names come with it.
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endfunction()
