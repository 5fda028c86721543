cmake_minimum_required(VERSION 3.21)
# The compiler holds includes to the layers through each library's include
# folders; what it cannot see by them is a relative include ("../flow/x.h"),
# which each header stops with a guard. This fails when a header under a
# folder of SRC (any depth, any header ending) does not open with that guard
# for its own name, or when a folder of SRC is none of FOLDERS ("a|b|…", the
# folders with a library). STAMP: touched when all is well.
string(REPLACE "|" ";" folders "${FOLDERS}")
set(failures "")
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SRC} ${SRC}/*)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${SRC}/${entry} AND NOT entry IN_LIST folders)
    list(APPEND failures "${entry}: a folder with no library, so no place in the layers")
  endif()
endforeach()
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE headers RELATIVE ${SRC} ${SRC}/${folder}/*.h ${SRC}/${folder}/*.hh
       ${SRC}/${folder}/*.hpp ${SRC}/${folder}/*.hxx ${SRC}/${folder}/*.inl ${SRC}/${folder}/*.ipp)
  foreach(header IN LISTS headers)
    # The guard comes before anything the header includes.
    file(STRINGS ${SRC}/${header} lines REGEX "^[ \t]*#[ \t]*(include|if)")
    list(POP_FRONT lines first)
    string(REGEX REPLACE "([][+.*()^$?])" "\\\\\\1" name "${header}")
    if(NOT first MATCHES "^#if !__has_include\\(\"${name}\"\\)$")
      list(APPEND failures "${header}: no layer guard; it opens with #if !__has_include(\"${header}\") and an #error")
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Headers against the layers:\n${text}")
endif()
file(TOUCH ${STAMP})
