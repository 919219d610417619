# Helpers shared by every folder of the build.

# quorvel_subsystem(<name> [DEPENDS <subsystem>...] [UI_DEPENDS <target>...])
# Builds src/<name>/*.cpp into the static library quorvel_<name> (no Qt) and, when the
# folder has a ui/ subfolder, src/<name>/ui/*.cpp into quorvel_<name>_ui (Qt Widgets).
function(quorvel_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;UI_DEPENDS" ${ARGN})
  file(GLOB core_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB core_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(core_sources)
    add_library(quorvel_${name} STATIC ${core_sources} ${core_headers})
  else()
    add_library(quorvel_${name} INTERFACE)
  endif()
  if(core_sources)
    target_include_directories(quorvel_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    foreach(dep IN LISTS ARG_DEPENDS)
      target_link_libraries(quorvel_${name} PUBLIC quorvel_${dep})
    endforeach()
  else()
    # A subsystem not built yet: nothing to link beyond the headers.
    target_include_directories(quorvel_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
  endif()

  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/ui")
    file(GLOB ui_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp")
    file(GLOB ui_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h")
    if(ui_sources)
      add_library(quorvel_${name}_ui STATIC ${ui_sources} ${ui_headers})
      set_target_properties(quorvel_${name}_ui PROPERTIES AUTOMOC ON)
      target_link_libraries(quorvel_${name}_ui PUBLIC quorvel_${name}
        Qt6::Widgets Qt6::Gui Qt6::Core ${ARG_UI_DEPENDS})
      if(NOT name STREQUAL "platform")
        target_link_libraries(quorvel_${name}_ui PUBLIC quorvel_platform_ui)
      endif()
    endif()
  endif()
endfunction()

# quorvel_program(<name> LIBS <target>...): one of the six programs, built into the
# installation's program folder.
function(quorvel_program name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QUORVEL_PROGRAM_DIR}")
  add_dependencies(${name} quorvel_install_tree)
endfunction()

# quorvel_tests(<subsystem> LIBS <target>...): every *_test.cpp of the current folder
# in one test program, each case registered with CTest. Widgets run offscreen.
function(quorvel_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(tests_${name} ${sources})
  target_link_libraries(tests_${name} PRIVATE ${ARG_LIBS} quorvel_test_support
    GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(tests_${name} PROPERTIES AUTOMOC ON)
  # Tests read the installation tree (the pre-built bidding systems among others).
  add_dependencies(tests_${name} quorvel_install_tree)
  gtest_discover_tests(tests_${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${name}"
    DISCOVERY_TIMEOUT 60)
endfunction()
