# The installer's Windows tests, run under Wine: the core's portable tables and the platform's own
# parts of it, and Dravelin.exe end to end on the real Firebird through the test bridge.

# A test program of the installer's core, its tests found when they run; their names after
# TEST_PREFIX, PROPERTIES for them.
function(add_installer_windows_test name)
  cmake_parse_arguments(ARG "" "TEST_PREFIX" "SOURCES;BUILT;PROPERTIES" ${ARGN})
  add_installer_test(${name} SOURCES ${ARG_SOURCES} BUILT ${ARG_BUILT})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_PREFIX "${ARG_TEST_PREFIX}"
                       PROPERTIES TIMEOUT 120 ${ARG_PROPERTIES})
endfunction()

add_installer_windows_test(installer_windows_core_tests
  SOURCES command_line_answers_test.cpp settings_file_test.cpp settings_file_windows_test.cpp
          settings_text_test.cpp settings_text_windows_test.cpp single_instance_windows_test.cpp
          driver_library_windows_test.cpp client_library_search_windows_test.cpp
          failure_report_test.cpp run_log_test.cpp
          run_log_windows_test.cpp)
add_dependencies(installer_windows_core_tests dbxfb)

# The connection against the recording driver, whose entry points are exported under their plain
# names as dbxfb.dll's is.
target_sources(recording_driver PRIVATE recording_driver.def)
add_installer_windows_test(sql_connection_tests
  SOURCES sql_connection_test.cpp recording_log_windows.cpp BUILT RECORDING_DRIVER=recording_driver)

# The data module on the real Firebird through dbxfb.dll and the test bridge, on a database whose
# Linux path has accents: the fixture makes it before and removes it after.
set(ACCENTED_DATABASE_FOLDER "${CMAKE_CURRENT_BINARY_DIR}/Relógios ÁREA 2")
add_installer_test(settings_on_firebird_windows_tests SOURCES settings_on_firebird_windows_test.cpp
  DEFINES ACCENTED_DATABASE="${ACCENTED_DATABASE_FOLDER}/quilvane.fdb")
add_dependencies(settings_on_firebird_windows_tests dbxfb)
gtest_discover_tests(settings_on_firebird_windows_tests DISCOVERY_TIMEOUT 120
  PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED accented_database
             ENVIRONMENT "WINEDLLPATH=${CMAKE_BINARY_DIR}/wine-prefix/fbclient-bridge")
add_test(NAME accented_database_create
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/accented_database.sh create ${ACCENTED_DATABASE_FOLDER})
add_test(NAME accented_database_remove
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/accented_database.sh remove ${ACCENTED_DATABASE_FOLDER})
set_tests_properties(accented_database_create PROPERTIES FIXTURES_SETUP accented_database)
set_tests_properties(accented_database_remove PROPERTIES FIXTURES_CLEANUP accented_database)

add_executable(idle_program idle_program.cpp)
add_executable(terminate_by_name terminate_by_name.cpp)
target_link_libraries(terminate_by_name PRIVATE installer_core)
# Under Wine the terminator sees only the programs of its prefix, and these tests share the build
# folder's: each ends every Dravelin.tmp there, so none may run beside another.
add_installer_windows_test(process_terminator_windows_tests TEST_PREFIX process_terminator_windows.
  SOURCES process_terminator_windows_test.cpp
  BUILT IDLE_PROGRAM=idle_program TERMINATE_BY_NAME=terminate_by_name
  PROPERTIES RESOURCE_LOCK dravelin_tmp_processes)

# The entry point exported undecorated; scripts/test-windows checks the 32-bit build's the same way.
add_test(NAME dbxfb_exports
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/dbxfb_exports.sh $<TARGET_FILE:dbxfb>)

# Dravelin.exe driven like a technician would, under Wine on a private X server, on embedded
# Firebird and on the private server, through the test bridge; each case in a prefix of its own,
# where Dravelin.exe sees no other prefix's programs, and the script in a world of its own, as
# Dravelin's Linux one.
# A 32-bit library, which the 64-bit Dravelin.exe must fail to load as its client.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bin/wrong_width_library.dll
  COMMAND i686-w64-mingw32-gcc -shared -o ${CMAKE_BINARY_DIR}/bin/wrong_width_library.dll
          ${CMAKE_CURRENT_SOURCE_DIR}/wrong_width_library.c
  DEPENDS wrong_width_library.c)
add_custom_target(wrong_width_library ALL DEPENDS ${CMAKE_BINARY_DIR}/bin/wrong_width_library.dll)
add_executable(window_reader window_reader.cpp)
target_link_libraries(window_reader PRIVATE installer_core)
target_link_options(window_reader PRIVATE -municode)
add_test(NAME dravelin_exe_under_wine
  COMMAND ${OWN_PROCESS_WORLD} bash ${CMAKE_CURRENT_SOURCE_DIR}/dravelin_exe_under_wine.sh
          $<TARGET_FILE_DIR:Dravelin> ${CMAKE_BINARY_DIR}/screenshots)
set_tests_properties(dravelin_exe_under_wine PROPERTIES TIMEOUT 1200)
