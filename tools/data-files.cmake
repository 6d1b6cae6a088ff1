# The data files of a build (word lists, definitions, font, bitmap, manual
# pages): the same bytes on every machine, so a cross build (tools/handheld/)
# may take a native build's instead of making them again under the emulator.
# Each part that makes some declares its target through data_target; a
# native build lists what they make in BUILD/data-files (paths from the
# build folder), and a build with WORDMILL_DATA_FROM copies the files that
# list names from that build, whatever they are.
set(WORDMILL_DATA_FROM "" CACHE PATH
    "A build folder whose data files this build copies instead of making them")

if(WORDMILL_DATA_FROM)
  add_custom_target(shared-data ALL
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/share-data.sh ${WORDMILL_DATA_FROM}
            ${CMAKE_BINARY_DIR}
    COMMENT "Taking the data files of ${WORDMILL_DATA_FROM}"
    VERBATIM)
endif()

# data_target(NAME FILE...): the target NAME that makes these data files,
# or that takes them from WORDMILL_DATA_FROM.
function(data_target name)
  if(WORDMILL_DATA_FROM)
    add_custom_target(${name})
    add_dependencies(${name} shared-data)
  else()
    add_custom_target(${name} ALL DEPENDS ${ARGN})
    set_property(GLOBAL APPEND PROPERTY WORDMILL_DATA_FILES ${ARGN})
  endif()
endfunction()

# write_data_files(): BUILD/data-files, once every part has declared its
# data targets.
function(write_data_files)
  get_property(files GLOBAL PROPERTY WORDMILL_DATA_FILES)
  set(list "")
  foreach(file ${files})
    file(RELATIVE_PATH file ${CMAKE_BINARY_DIR} ${file})
    string(APPEND list "${file}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/data-files CONTENT "${list}")
endfunction()
