# Shared helpers for the build.

# zep_copy_to_program(<target> <file>): after <target> builds, copy <file> into the program directory.
function(zep_copy_to_program target file)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${ZEP_PROGRAM_DIR}/
    VERBATIM)
endfunction()

# zep_test(<name> SOURCES ... [LIBS ...]): one GoogleTest executable. Its main comes from LIBS:
# zep_test_support, zep_install_test_support or zep_platform_test_support (each test then starts
# from the start-up state), or GTest::gtest_main for a test of no program. ctest runs every TEST
# in its own process, the test command also each binary whole.
function(zep_test name)
  cmake_parse_arguments(ZT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ZT_SOURCES})
  target_link_libraries(${name} PRIVATE ${ZT_LIBS} GTest::gtest GTest::gmock)
  # Tests stand above every layer and may include any header of the project.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  add_dependencies(${name} zep_data_files)
  target_compile_definitions(${name} PRIVATE
    ZEP_PROGRAM_DIR="${ZEP_PROGRAM_DIR}"
    ZEP_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZEP_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ZEP_RELEASE_YEAR="${ZEP_RELEASE_YEAR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  set_property(GLOBAL APPEND PROPERTY ZEP_TEST_BINARIES $<TARGET_FILE:${name}>)
endfunction()

# zep_install_program(<file> [RENAME <name>]): a program the build made by a path (or under
# another name) into bin/, stripped when the installation strips (`cmake --install --strip`, the
# Debian package), as install(TARGETS) does it for a target; like Debian's own packages without
# the compiler's notes.
include(GNUInstallDirs)
function(zep_install_program file)
  cmake_parse_arguments(ZIP "" "RENAME" "" ${ARGN})
  get_filename_component(name ${file} NAME)
  if(ZIP_RENAME)
    set(name ${ZIP_RENAME})
  endif()
  install(PROGRAMS ${file} DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${name})
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\")
endif()")
endfunction()
