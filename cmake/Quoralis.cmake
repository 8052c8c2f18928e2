# Helpers shared by every folder of the suite.

# Every binary of the suite carries the version record that clsFileVersion reads.
function(quoralis_embed_version target)
  if(EXISTS ${PROJECT_SOURCE_DIR}/util/version/VersionRecord.cpp)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/util/version/VersionRecord.cpp)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/util/version)
    target_compile_definitions(${target} PRIVATE
      QUORALIS_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
      QUORALIS_VERSION_MINOR=${PROJECT_VERSION_MINOR}
      QUORALIS_VERSION_PATCH=${PROJECT_VERSION_PATCH})
  endif()
endfunction()

# quoralis_add_test(NAME name SOURCES ... [LIBS ...] [LIBRARY])
# One GoogleTest executable registered with CTest. LIBRARY marks tests of the
# libraries, which the sanitizer pass runs again.
function(quoralis_add_test)
  cmake_parse_arguments(T "LIBRARY" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(labels "")
  if(T_LIBRARY)
    list(APPEND labels lib)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS "${labels}"
    TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1;QUORALIS_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# quoralis_add_fuzzer(NAME name SOURCES ... [LIBS ...] [CORPUS dir] [SECONDS n])
# libFuzzer targets exist only in clang builds; CTest runs a short bounded session.
function(quoralis_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  if(NOT F_SECONDS)
    set(F_SECONDS 20)
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}-corpus)
  add_test(NAME ${F_NAME}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:${F_NAME}> -max_total_time=${F_SECONDS} -rss_limit_mb=2048 ${work} ${F_CORPUS})
  set_tests_properties(${F_NAME} PROPERTIES LABELS "lib;fuzz" TIMEOUT 300)
  file(MAKE_DIRECTORY ${work})
endfunction()

# quoralis_add_benchmark(NAME name SOURCES ... [LIBS ...])
function(quoralis_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
