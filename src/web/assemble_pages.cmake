# Puts the pages together in one folder a school can copy to any web server:
# the page files, the two modules (the pupil's and the class page's), the
# help and the icon, and sw-files.js, the service worker's list of them with
# a build name made from their contents (a changed file is a new cache; an
# unchanged build keeps the old one).
# cmake -DPAGES=src -DMODULE_DIR=dir -DHELP=file -DICON=file -DOUT=dir -P assemble_pages.cmake
file(MAKE_DIRECTORY ${OUT})
file(GLOB page_files ${PAGES}/*)
set(files)
foreach(f ${page_files} ${MODULE_DIR}/ruko.js ${MODULE_DIR}/ruko.wasm ${MODULE_DIR}/ruko-klasse.js
          ${MODULE_DIR}/ruko-klasse.wasm ${HELP})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${OUT}/${name} COPYONLY)
  list(APPEND files ${name})
endforeach()
configure_file(${ICON} ${OUT}/ruko.svg COPYONLY)
list(APPEND files ruko.svg)
list(SORT files)
set(hashes "")
foreach(name ${files})
  file(SHA256 ${OUT}/${name} h)
  string(APPEND hashes "${name}:${h}\n")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 build)
set(list "'./'")
foreach(name ${files})
  if(NOT name STREQUAL "sw.js")
    string(APPEND list ", '${name}'")
  endif()
endforeach()
file(WRITE ${OUT}/sw-files.js.new "self.RUKO_BUILD = '${build}';\nself.RUKO_FILES = [${list}, 'sw-files.js'];\n")
# Written only when changed, so an unchanged build leaves the file's time as it was.
file(COPY_FILE ${OUT}/sw-files.js.new ${OUT}/sw-files.js ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/sw-files.js.new)
