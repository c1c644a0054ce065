# The .cpp files of the current folder and of its subfolders that have no CMakeLists.txt of
# their own (a subfolder with one is another module's).
function(_rb_owned_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(srcs "")
  foreach(f IN LISTS all)
    get_filename_component(d "${f}" DIRECTORY)
    set(owned TRUE)
    while(NOT d STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      if(EXISTS "${d}/CMakeLists.txt")
        set(owned FALSE)
        break()
      endif()
      get_filename_component(d "${d}" DIRECTORY)
    endwhile()
    if(owned)
      list(APPEND srcs "${f}")
    endif()
  endforeach()
  set(${out} "${srcs}" PARENT_SCOPE)
endfunction()

# rb_module(<target> [DEPS <libs>...] [PRIVATE_DEPS <libs>...])
# One static library per folder; its sources are the .cpp files of the folder and of its
# subfolders that have no CMakeLists.txt of their own.
function(rb_module target)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  _rb_owned_sources(srcs)
  if(NOT srcs)
    # A module still being written: keep the target so its dependants configure.
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    file(WRITE "${stub}" "// no sources yet\n")
    set(srcs "${stub}")
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# rb_test(<target> LIBS <libs>...): one GoogleTest executable per module.
function(rb_test target)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  _rb_owned_sources(srcs)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE RB_ASSETS_DIR="${RB_ASSETS_DIR}"
                             RB_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
