# The installer's Windows tests, run under Wine: the platform's own parts of the core, and
# Dravelin.exe end to end on the real Firebird through the test bridge.

# A test program of the installer's core; BUILT as in the Linux tests, PROPERTIES for its tests.
function(add_installer_windows_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;BUILT;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE test_support installer_core GTest::gtest_main)
  foreach(pair IN LISTS ARG_BUILT)
    string(REPLACE "=" ";" parts ${pair})
    list(GET parts 0 define)
    list(GET parts 1 target)
    target_compile_definitions(${name} PRIVATE ${define}="$<TARGET_FILE:${target}>")
    add_dependencies(${name} ${target})
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 120 ${ARG_PROPERTIES})
endfunction()

add_installer_windows_test(installer_windows_core_tests
  SOURCES single_instance_windows_test.cpp driver_library_windows_test.cpp)
add_dependencies(installer_windows_core_tests dbxfb)

add_executable(idle_program idle_program.cpp)
add_executable(terminate_by_name terminate_by_name.cpp)
target_link_libraries(terminate_by_name PRIVATE installer_core)
# Each test ends every Dravelin.tmp in the prefix: none may run beside another.
add_installer_windows_test(process_terminator_windows_tests
  SOURCES process_terminator_windows_test.cpp
  BUILT IDLE_PROGRAM=idle_program TERMINATE_BY_NAME=terminate_by_name
  PROPERTIES RESOURCE_LOCK dravelin_tmp_processes)

# The entry point exported undecorated; scripts/build-windows checks the 32-bit build's the same way.
add_test(NAME dbxfb_exports
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/dbxfb_exports.sh $<TARGET_FILE:dbxfb>)
