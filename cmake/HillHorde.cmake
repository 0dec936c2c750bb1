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

# SHARDS n: a long program runs whole in n processes, each taking every n-th case.
function(hh_discover_tests target)
  cmake_parse_arguments(ARG "" "SHARDS" "" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  set(env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;HILLHORDE_ROOT=${PROJECT_SOURCE_DIR};HILLHORDE_CACHE_DIR=${PROJECT_BINARY_DIR}/test-cache")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "${env}")
  # The program's cases in one process too: a case that passes only alone leans
  # on state an earlier case left behind.
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(name ${target}.AsOneProcess)
    if(ARG_SHARDS GREATER 1)
      set(name ${name}.${shard})
    endif()
    add_test(NAME ${name} COMMAND ${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
