# Shared settings for every target of the project.

if(BRINDLECOVE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Every library is instrumented for coverage; only the fuzz programs link libFuzzer's main.
if(BRINDLECOVE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for the project's own code only; third-party headers come in as SYSTEM. They are
# errors where the project is tested (the test script turns BRINDLECOVE_WERROR on), not for
# whoever builds a release with a newer compiler.
# The control wrappers' Create hides CWnd::Create on purpose, as the platform's own wrappers do.
function(bc_project_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-overloaded-virtual)
  if(BRINDLECOVE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
endfunction()

# Headers written from the project's settings, included as the source folder's own.
configure_file(${PROJECT_SOURCE_DIR}/resources/Version.h.in ${PROJECT_BINARY_DIR}/generated/resources/Version.h)

# One static library per source folder, from the .cpp files it holds.
function(bc_add_library target dir)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  add_library(${target} STATIC ${sources})
  bc_project_target(${target})
endfunction()

# One GoogleTest executable per test folder, from the .cpp files it and its sub-folders hold.
function(bc_add_test_folder target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  add_executable(${target} ${sources})
  bc_project_target(${target})
  target_link_libraries(${target} PRIVATE ${ARGN} bc_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    BC_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BC_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}/data")
  # Tests are named by their suite, test and case names alone: printed parameters carry bytes,
  # pointers and paths that differ from build to build.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    NO_PRETTY_VALUES NO_PRETTY_TYPES)
endfunction()
