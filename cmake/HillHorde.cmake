# One static library per top folder. Sources are found by globbing so that a new
# file pair only needs to be created; *_test.cpp files beside the code go into
# the folder's test executable instead.
function(hh_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(sources "")
  set(tests "")
  foreach(f ${all_sources})
    if(f MATCHES "_test\\.cpp$")
      list(APPEND tests ${f})
    elseif(f MATCHES "/testing/")
      # test support lives in its own library, see below
    else()
      list(APPEND sources ${f})
    endif()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY HH_TEST_SOURCES_${name} ${tests})
  if(HH_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} engine_testing GTest::gtest GTest::gmock GTest::gtest_main)
    hh_discover_tests(${name}_tests)
  endif()
endfunction()

# Tests keep painted art in the build folder, never in the user's cache;
# HeadlessWorld gives each test a fresh cache folder of its own.
function(hh_discover_tests target)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;HILLHORDE_ROOT=${PROJECT_SOURCE_DIR};HILLHORDE_CACHE_DIR=${PROJECT_BINARY_DIR}/test-cache")
endfunction()
