# The core and its tests built for WebAssembly with emscripten (emcmake cmake):
# what that build needs, in one place; CMakeLists.txt asks if(EMSCRIPTEN) only
# where it leaves a target out or runs one differently. The tests and
# ruko-opgaver run under Node; Qt, and with it the window, printing and the
# PDF module, is not there.

# Optimised, without debug information (RelWithDebInfo makes the test module
# 30 MB, slower to build and to start), at -O2 with a lower inlining threshold:
# measured on the browser module (ruko.wasm + ruko.js gzip-compressed, and
# 1000 twenty-type sheets against the native tool), -O2 gave 138 KB at 1.2x
# native, -Os 103 KB at 2.2x, and -O2 inlining only below 30 (LLVM's default is
# 225) 115 KB at 1.0x; the pages' budget is 120 KB and 2x.
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()
string(REPLACE "-O3" "-O2 -mllvm -inline-threshold=30" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

# No window, no printed pages, no benchmarks, and none of the native
# hardening flags (-fcf-protection is an error to em++, and a WebAssembly
# module has no stack to clash with).
set(RUKO_BUILD_UI OFF)
set(RUKO_BUILD_BENCH OFF)
set(RUKO_HARDEN OFF)
set(RUKO_BUILD_PRINTING OFF)

# Exceptions as WebAssembly's own (Chrome 95, Firefox 100, Safari 15.2 and
# later): a call that may throw costs nothing until it does. Emscripten's
# JavaScript exceptions (-fexceptions) send every such call through a
# JavaScript trampoline, which made the sheets 1.6 to 3 times slower. Without
# either flag at both compiling and linking, em++ builds every throw as an
# abort: the first range error would end the module instead of the operation.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The core's runs (a thousand copies of a sheet, the answer walk) stay inside
# the first 16 MB, but a module that cannot grow aborts where a native program
# would only take more memory; growing costs nothing until it happens.
add_link_options(-sALLOW_MEMORY_GROWTH=1)

# emcmake runs the programs by Node with --experimental-wasm-threads, an
# option Node 20 refuses; nothing here uses threads.
list(REMOVE_ITEM CMAKE_CROSSCOMPILING_EMULATOR --experimental-wasm-threads)

# A program run by Node: the real file system instead of the in-memory one
# (sheets and keys are written where the teacher says, the tests' temporary
# files are real ones), the process's environment, the module compiled before
# main, so that plain `node program.js` runs it (Node 18 and later would
# otherwise try to fetch the .wasm file as if from a web server), and the
# exit status and last output of main given back when it returns.
function(ruko_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/node_environment.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/node_environment.js)
endfunction()

# emcc's JavaScript optimiser needs acorn, which Debian keeps among its Node
# modules; a Node from elsewhere first on the path (as on these machines) does
# not look there.
if(EXISTS /usr/share/nodejs/acorn)
  if(DEFINED ENV{NODE_PATH})
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs:$ENV{NODE_PATH}")
  else()
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  endif()
endif()

# Debian's GoogleTest comes as sources; they are built with the same flags as
# the tests, only when a test needs them.
set(RUKO_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources, for the WebAssembly build")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${RUKO_GTEST_SOURCES} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# GoogleTest's own sharding splits the suite among a few Node processes, each
# running every Nth test: a process first compiles the whole module, so one
# process per test (gtest_discover_tests, some 250) would cost many times what
# the tests themselves take.
set(RUKO_NODE_TEST_SHARDS 4)
# Tests of what Node's file system, as emscripten gives it, cannot do. They
# run in the native builds.
set(RUKO_NODE_EXCLUDED_TESTS
  # Hard links, FIFOs and device nodes: there is no link(), mkfifo() or mknod().
  TextFile.RefusesABadTargetBeforeReplacingAnything
  # pipe() makes a pipe inside the module, which the real /dev/fd/N and
  # /proc/self/fd/N that Node opens know nothing of; and no FIFOs.
  TextFile.ATargetThatIsNoRegularFileIsStreamedWhenAsked
  # No Unix sockets.
  TextFile.AStreamThatCannotBeWrittenReplacesNoFile
  # umask() sets the module's own mask; Node creates the file under the
  # process's.
  TextFile.ANewFileFollowsTheUmask)

# The GoogleTest program `target` as tests run by Node.
function(ruko_node_gtest target)
  ruko_node_program(${target})
  # Linked without binaryen's optimiser (the compiler's -O2 stays): over the
  # 3 MB test module it takes 14 s and saves a second and a half of the run.
  target_link_options(${target} PRIVATE -O1)
  list(JOIN RUKO_NODE_EXCLUDED_TESTS ":" excluded)
  math(EXPR last "${RUKO_NODE_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    math(EXPR number "${shard} + 1")
    set(test ${target}_${number}_of_${RUKO_NODE_TEST_SHARDS})
    add_test(NAME ${test} COMMAND ${target} --gtest_color=no --gtest_filter=-${excluded})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${RUKO_NODE_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
