include(LumivexFloors)

# lumivex_library(NAME SOURCES file... [PUBLIC target...] [PRIVATE target...] [FLOOR floor])
# A static library of the files listed (headers too, so that IDEs and the source check see
# them). It sits on the floor of its folder and sees only what that floor may include.
# Link PUBLIC only what the library's own headers include; everything else PRIVATE.
function(lumivex_library name)
  cmake_parse_arguments(ARG "" "FLOOR" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lumivex_library(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "lumivex_library(${name}) lists no SOURCES")
  endif()
  if(NOT ARG_FLOOR)
    lumivex_floor_of(${CMAKE_CURRENT_SOURCE_DIR} ARG_FLOOR)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  lumivex_use_floor(${name} ${ARG_FLOOR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# lumivex_executable(NAME SOURCES file... [LINKS target...]): a program on its folder's floor.
function(lumivex_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  lumivex_floor_of(${CMAKE_CURRENT_SOURCE_DIR} floor)
  add_executable(${name} ${ARG_SOURCES})
  lumivex_use_floor(${name} ${floor})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt. For tests,
# benchmarks and tools only, where a folder nobody added would silently not run; src/ lists
# its folders and files.
function(lumivex_add_subfolders)
  cmake_parse_arguments(ARG "" "" "SKIP" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(child IN_LIST ARG_SKIP)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# lumivex_test(NAME SOURCES ... LINKS ... [LABELS label] [TIMEOUT seconds] [SERIAL])
# SERIAL: the cases run alone (timing-sensitive network tests).
# One gtest binary, its cases registered with ctest one by one, run offscreen.
function(lumivex_test name)
  cmake_parse_arguments(ARG "SERIAL" "TIMEOUT" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE lumivex_test_support ${ARG_LINKS})
  if(LUMIVEX_SANITIZE MATCHES "thread")
    # Children started with fork, which the thread sanitizer follows (see the file).
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/sanitizers/ForkedChildren.cpp)
    target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # Offscreen rendering and the resources folder are set up by the test main itself: the
  # discovered tests' properties go through a generated script that splits list values.
  set(properties TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    list(GET ARG_LABELS 0 label)
    list(APPEND properties LABELS ${label})
  endif()
  if(ARG_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
