# kobalux_add_test(NAME name LABEL label SOURCES ... [LIBS ...] [OWN_MAIN] [PROCESSORS n]
#                  [PREFIX p])
# One GoogleTest executable registered with ctest under its label. OWN_MAIN: the sources bring
# their own main() (to set up Qt first) instead of GoogleTest's. PROCESSORS: each test keeps
# that many processors busy, so ctest runs fewer others beside it. PREFIX: put before each
# test's name in ctest, for sources built into a second executable.
# In the web build every test is labelled "web" and runs under node.
include(GoogleTest)
if(EMSCRIPTEN)
  kobalux_add_web_googletest()
else()
  find_package(GTest REQUIRED)
endif()

# The environment every test runs in. Under ThreadSanitizer: races are looked for only in code
# built with it. Qt, built without, locks with futexes the sanitizer cannot see, so everything
# it does inside would look like a race, and working through those reports first made every
# paint of the window take seconds. cmake/tsan.supp holds what is left to suppress.
# Under AddressSanitizer, cmake/lsan.supp names the leaks of system libraries left to them.
set(KOBALUX_TEST_ENVIRONMENT "")
if(KOBALUX_TSAN)
  set(KOBALUX_TEST_ENVIRONMENT "TSAN_OPTIONS=${KOBALUX_TSAN_OPTIONS}")
elseif(KOBALUX_SANITIZE)
  set(KOBALUX_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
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

# Gives every test added so far in the calling folder with a plain add_test the environment
# above; called at the end of each folder that has such tests. The tests' CMakeLists.txt checks
# that none is left out.
function(kobalux_test_environment)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(KOBALUX_TEST_ENVIRONMENT)
    foreach(test IN LISTS tests)
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "${KOBALUX_TEST_ENVIRONMENT}")
    endforeach()
  endif()
  list(LENGTH tests count)
  set_property(DIRECTORY PROPERTY KOBALUX_TESTS_WITH_ENVIRONMENT ${count})
endfunction()

# Fails the configuration when a folder below dir added a test after its last call of
# kobalux_test_environment(), or never called it.
function(kobalux_check_test_environment dir)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  get_property(covered DIRECTORY ${dir} PROPERTY KOBALUX_TESTS_WITH_ENVIRONMENT)
  list(LENGTH tests count)
  if(count GREATER 0 AND NOT covered EQUAL count)
    message(FATAL_ERROR "${dir}: add_test without the test environment; call "
                        "kobalux_test_environment() after the folder's last add_test")
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kobalux_check_test_environment(${subdir})
  endforeach()
endfunction()

function(kobalux_add_test)
  cmake_parse_arguments(T "OWN_MAIN" "NAME;LABEL;PROCESSORS;PREFIX" "SOURCES;LIBS" ${ARGN})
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
  set(prefix "")
  if(T_PREFIX)
    set(prefix TEST_PREFIX ${T_PREFIX})
  endif()
  gtest_discover_tests(${T_NAME} ${prefix} PROPERTIES LABELS ${T_LABEL} ${processors}
                       ENVIRONMENT "${KOBALUX_TEST_ENVIRONMENT}" DISCOVERY_TIMEOUT 60 ${filter})
endfunction()
