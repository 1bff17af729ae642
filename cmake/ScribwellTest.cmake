include(GoogleTest)

# One test executable per module.
#   scribwell_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>])
# Tests labelled "core" link no Qt and also run in the sanitizer build (custom target core_tests).
if(NOT TARGET core_tests)
  add_custom_target(core_tests)
endif()

function(scribwell_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE scribwell_warnings GTest::gtest_main GTest::gmock ${T_LIBS})
  target_compile_definitions(${T_NAME} PRIVATE
    SCRIBWELL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}"
    SCRIBWELL_CORPUS="${PROJECT_SOURCE_DIR}/../shared/corpus"
    SCRIBWELL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1")
  if("core" IN_LIST T_LABELS)
    add_dependencies(core_tests ${T_NAME})
  endif()
endfunction()
