# Helpers that keep the build free of central source lists: a library is every
# .cpp file below its folder, except folders that carry a CMakeLists.txt of their own.

function(ostrel_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  file(GLOB_RECURSE own CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(list ${own})
    get_filename_component(sub ${list} DIRECTORY)
    list(FILTER all EXCLUDE REGEX "^${sub}/")
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(ostrel_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# ostrel_library(NAME DIR [OBJECT] [EXCLUDE files...]) builds DIR's sources,
# less the excluded ones, into a static (or object) library.
function(ostrel_library name dir)
  cmake_parse_arguments(L "OBJECT" "" "EXCLUDE" ${ARGN})
  ostrel_sources(srcs ${dir})
  if(L_EXCLUDE AND srcs)
    list(REMOVE_ITEM srcs ${L_EXCLUDE})
  endif()
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    return()
  endif()
  if(L_OBJECT)
    add_library(${name} OBJECT ${srcs})
  else()
    add_library(${name} STATIC ${srcs})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Threads::Threads)
endfunction()

# ostrel_test(NAME SOURCES... [LIBS libs...] [ALONE]): one GoogleTest program
# registered with CTest; ALONE links only LIBS, not the whole runtime.
function(ostrel_test name)
  cmake_parse_arguments(T "ALONE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(NOT T_ALONE)
    target_link_libraries(${name} PRIVATE ostrel_runtime)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE OSTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" OSTREL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES TIMEOUT 600)
endfunction()
