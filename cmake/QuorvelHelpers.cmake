# Helpers shared by every folder of the build.

# Precompiled headers: the standard library, GoogleTest and the Qt widget headers that most
# files include are parsed once per build tree instead of once per file. One small target of
# each kind builds them and every target of that kind reuses them. A precompiled header
# serves only files compiled with the same code-generation flags and the same macros, so each
# kind takes the flags of its users (CMake adds -Winvalid-pch, which reports a file that could
# not use them).
set(QUORVEL_PCH_std <algorithm> <array> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <set> <string> <string_view> <utility> <vector>)
set(QUORVEL_PCH_test <fstream> <random> <sstream> <gtest/gtest.h>)
set(QUORVEL_PCH_qt <QAction> <QApplication> <QButtonGroup> <QCheckBox> <QComboBox> <QDialog>
  <QFileDialog> <QFrame> <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit>
  <QListWidget> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton> <QRadioButton>
  <QScreen> <QScrollArea> <QSpinBox> <QString> <QTableWidget> <QTimer> <QToolButton>
  <QVBoxLayout> <QWidget>)

# quorvel_precompiled_headers(<target> <kind>): <target> reuses the headers of <kind>: core
# (the standard library), test (and GoogleTest), qt (and the Qt widgets) or qt_test (all).
function(quorvel_precompiled_headers target kind)
  set(holder quorvel_pch_${kind})
  if(NOT TARGET ${holder})
    set(anchor "${PROJECT_BINARY_DIR}/pch/${kind}.cpp")
    file(CONFIGURE OUTPUT "${anchor}" CONTENT "// Builds the ${kind} precompiled header.\n")
    add_library(${holder} OBJECT "${anchor}")
    set(headers ${QUORVEL_PCH_std})
    if(kind MATCHES "test")
      list(APPEND headers ${QUORVEL_PCH_test})
      target_link_libraries(${holder} PRIVATE GTest::gtest)
    endif()
    if(kind MATCHES "qt")
      list(APPEND headers ${QUORVEL_PCH_qt})
      target_link_libraries(${holder} PRIVATE Qt6::Widgets)
    endif()
    list(REMOVE_DUPLICATES headers)
    target_precompile_headers(${holder} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# quorvel_subsystem(<name> [DEPENDS <subsystem>...] [UI_DEPENDS <target>...])
# Builds src/<name>/*.cpp into the static library quorvel_<name> (no Qt) and, when the
# folder has a ui/ subfolder, src/<name>/ui/*.cpp into quorvel_<name>_ui (Qt Widgets).
function(quorvel_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;UI_DEPENDS" ${ARGN})
  file(GLOB core_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB core_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(core_sources)
    add_library(quorvel_${name} STATIC ${core_sources} ${core_headers})
    quorvel_precompiled_headers(quorvel_${name} core)
  else()
    add_library(quorvel_${name} INTERFACE)
  endif()
  if(core_sources)
    target_include_directories(quorvel_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    foreach(dep IN LISTS ARG_DEPENDS)
      target_link_libraries(quorvel_${name} PUBLIC quorvel_${dep})
    endforeach()
  else()
    # A folder of headers only (the bidding-rule record), or one whose code is all windows
    # (in ui/): the library carries the include path and nothing to link.
    target_include_directories(quorvel_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
  endif()

  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/ui")
    file(GLOB ui_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp")
    file(GLOB ui_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h")
    if(ui_sources)
      add_library(quorvel_${name}_ui STATIC ${ui_sources} ${ui_headers})
      set_target_properties(quorvel_${name}_ui PROPERTIES AUTOMOC ON)
      quorvel_precompiled_headers(quorvel_${name}_ui qt)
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
  quorvel_precompiled_headers(${name} qt)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QUORVEL_PROGRAM_DIR}")
  add_dependencies(${name} quorvel_install_tree)
endfunction()

# quorvel_tests(<subsystem> LIBS <target>...): every *_test.cpp of the current folder
# in one test program, each case registered with CTest. Widgets run offscreen.
# The test files are compiled in batches of eight, each batch as one file: they share most of
# their headers and the code made from them, which this compiles once per batch (about half
# the compile time). So the names a test file declares at namespace scope, in an anonymous
# namespace too, must differ from those of the other files of its folder, and a file must
# not rely on what another one declares or "using"s. Configuring with
# -DQUORVEL_TEST_BATCH=0 compiles each folder's files as one, which shows every such clash at
# once.
set(QUORVEL_TEST_BATCH 8 CACHE STRING "Test files compiled as one (0: a whole folder)")
function(quorvel_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(tests_${name} ${sources})
  target_link_libraries(tests_${name} PRIVATE ${ARG_LIBS} quorvel_test_support
    GTest::gtest GTest::gmock GTest::gtest_main)
  # The Qt kind of precompiled headers for a program that links the widgets.
  if(ARG_LIBS MATCHES "_ui(;|$)|Qt6::")
    quorvel_precompiled_headers(tests_${name} qt_test)
  else()
    quorvel_precompiled_headers(tests_${name} test)
  endif()
  set_target_properties(tests_${name} PROPERTIES AUTOMOC ON
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUORVEL_TEST_BATCH})
  # The meta-object file is empty unless a test declares a QObject class of its own: it
  # does without the precompiled headers, which would take longer to load than it to compile.
  set_source_files_properties(
    "${CMAKE_CURRENT_BINARY_DIR}/tests_${name}_autogen/mocs_compilation.cpp"
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  # Tests read the installation tree (the pre-built bidding systems among others).
  add_dependencies(tests_${name} quorvel_install_tree)
  # A parameterised test's cases are named by its name generator, as GoogleTest names them:
  # NO_PRETTY_VALUES keeps the printed parameter out of the CTest name (a struct prints as its
  # bytes, addresses included, which change from build to build).
  gtest_discover_tests(tests_${name} NO_PRETTY_VALUES
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${name}"
    DISCOVERY_TIMEOUT 60)
  # The costs of the longest tests (tests/CMakeLists.txt), once this folder's are known.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${QUORVEL_TEST_COSTS}")
endfunction()
