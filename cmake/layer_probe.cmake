cmake_minimum_required(VERSION 3.21)
# Compiles one probe (SOURCE) as a file of a library would be compiled: with
# COMPILER, the STANDARD option and the library's include folders and
# definitions, one a line in FLAGS. An empty EXPECT: the probe must compile.
# Otherwise it must fail, and the compiler's words must match EXPECT, so that
# a probe failing for some other reason does not count.
file(STRINGS ${FLAGS} flags)
# The compiler's words in English whatever the locale the tests run under:
# a Danish GCC says "Ingen sådan fil eller filkatalog".
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANGUAGE=C
                        ${COMPILER} ${STANDARD} ${flags} -fsyntax-only ${SOURCE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${SOURCE} does not compile where it may:\n${out}")
  endif()
  message(STATUS "${SOURCE} compiles")
elseif(result EQUAL 0)
  message(FATAL_ERROR "${SOURCE} compiles, but its include reaches a layer it may not")
elseif(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "${SOURCE} fails, but not with \"${EXPECT}\":\n${out}")
else()
  message(STATUS "${SOURCE} fails as it must: ${CMAKE_MATCH_0}")
endif()
