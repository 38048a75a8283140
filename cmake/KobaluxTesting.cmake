# kobalux_add_test(NAME name LABEL label SOURCES ... [LIBS ...] [OWN_MAIN] [PROCESSORS n])
# One GoogleTest executable registered with ctest under its label. OWN_MAIN: the sources bring
# their own main() (to set up Qt first) instead of GoogleTest's. PROCESSORS: each test keeps
# that many processors busy, so ctest runs fewer others beside it.
# In the web build every test is labelled "web" and runs under node.
include(GoogleTest)
if(EMSCRIPTEN)
  kobalux_add_web_googletest()
else()
  find_package(GTest REQUIRED)
endif()

# Under ThreadSanitizer, tests run with the suppressions for uninstrumented libraries.
set(KOBALUX_TEST_ENVIRONMENT "")
if(KOBALUX_TSAN)
  set(KOBALUX_TEST_ENVIRONMENT "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp")
endif()

# What WebAssembly under node cannot do, left out of the web build's suites: FIFOs, devices and
# sparse files of the real file system (the page reads no files) and threads of its own.
set(KOBALUX_WEB_LEFT_OUT
  ReadFile.EachCauseOfFailureWithTheSystemsReason
  ReplaceRom.WaitsForTheLock
  Loaders.AFailedRomLoadChangesNothingButTheRedNotice
  Loaders.HexBytesAndThePasteWriteAtZeroAtOnce
  Loaders.RamFilesPlanSRecordsWriteHexBytesAndWarnOtherwise
  HostileInput.IsRefusedWithItsMessageAndWritesNothing)
list(JOIN KOBALUX_WEB_LEFT_OUT ":" KOBALUX_WEB_LEFT_OUT)

function(kobalux_add_test)
  cmake_parse_arguments(T "OWN_MAIN" "NAME;LABEL;PROCESSORS" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock kobalux_warnings)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  if(EMSCRIPTEN)
    set(T_LABEL web)
    target_compile_options(${T_NAME} PRIVATE -fexceptions)
    target_link_options(${T_NAME} PRIVATE -fexceptions -sNODERAWFS=1 -sEXIT_RUNTIME=1
                        -sALLOW_MEMORY_GROWTH=1)
  endif()
  set(filter "")
  if(EMSCRIPTEN)
    set(filter TEST_FILTER "-${KOBALUX_WEB_LEFT_OUT}")
  endif()
  set(processors "")
  if(T_PROCESSORS)
    set(processors PROCESSORS ${T_PROCESSORS})
  endif()
  gtest_discover_tests(${T_NAME} PROPERTIES LABELS ${T_LABEL} ${processors}
                       ENVIRONMENT "${KOBALUX_TEST_ENVIRONMENT}" DISCOVERY_TIMEOUT 60 ${filter})
endfunction()
