# The default dictionary: mkdict turns the word list WORD_LIST into the run
# folder's main word file. The supplementary file starts empty; `touch`
# makes it when it is missing and never changes what a user put in it.
add_executable(mkdict ${CMAKE_CURRENT_SOURCE_DIR}/mkdict.cpp)

if(NOT EXISTS ${WORD_LIST})
  message(FATAL_ERROR "Word list ${WORD_LIST} not found: install the Debian "
          "package wamerican (make deps), or pass -DWORD_LIST=<your list>")
endif()

set(DICT_DIR ${RUN_DIR}/.dictionary)
add_custom_command(OUTPUT ${DICT_DIR}/DICTIONARY
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DICT_DIR}
  COMMAND mkdict ${WORD_LIST} ${DICT_DIR}/DICTIONARY
  DEPENDS mkdict ${WORD_LIST}
  COMMENT "Making the dictionary from ${WORD_LIST}"
  VERBATIM)
add_custom_command(OUTPUT ${DICT_DIR}/SUPP
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DICT_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${DICT_DIR}/SUPP
  COMMENT "Making an empty supplementary word file"
  VERBATIM)
add_custom_target(dictionary ALL
  DEPENDS ${DICT_DIR}/DICTIONARY ${DICT_DIR}/SUPP)
