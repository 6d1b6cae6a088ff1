# The default dictionary: mkdict turns word lists into the run folder's main
# word file. By default the lists are Debian's scowl lists of words, words
# with a capital and proper names, in DICT_SPELLING up to DICT_SIZE (50 is the
# size of wamerican); abbreviations and contractions are left out. DICT_LIST,
# when set, names plain lists to use instead. The supplementary file starts
# empty; `touch` makes it when it is missing and never changes what a user
# put in it.
add_executable(mkdict ${CMAKE_CURRENT_SOURCE_DIR}/mkdict.cpp)

set(SCOWL_DIR /usr/share/dict/scowl CACHE PATH "Where scowl's word lists are")
set(DICT_SPELLING american CACHE STRING
    "Spelling of the dictionary: american, british, british_z, canadian or australian")
set(DICT_SIZE 50 CACHE STRING
    "Size of the dictionary, a scowl level: 10 20 35 40 50 55 60 70 80 95")
set(DICT_LIST "" CACHE STRING
    "Plain word lists (;-separated) to make the dictionary from instead of scowl's")
set(spellings american british british_z canadian australian)
set(sizes 10 20 35 40 50 55 60 70 80 95)
set_property(CACHE DICT_SPELLING PROPERTY STRINGS ${spellings})
set_property(CACHE DICT_SIZE PROPERTY STRINGS ${sizes})
if(NOT DICT_SPELLING IN_LIST spellings OR NOT DICT_SIZE IN_LIST sizes)
  list(JOIN spellings " " spellings)
  list(JOIN sizes " " sizes)
  message(FATAL_ERROR "DICT_SPELLING must be one of: ${spellings}; "
          "DICT_SIZE one of: ${sizes}")
endif()

# scowl_lists(OUT): the scowl files of the chosen spelling and size. Common
# spelling variants (archeology beside archaeology) come along, as in
# wamerican.
function(scowl_lists out)
  if(DICT_SPELLING STREQUAL american)
    set(variant variant_1)
  else()
    set(variant ${DICT_SPELLING}_variant_1)
  endif()
  set(lists "")
  foreach(part english ${DICT_SPELLING} ${variant})
    foreach(category words upper proper-names)
      file(GLOB found ${SCOWL_DIR}/${part}-${category}.*)
      foreach(file ${found})
        get_filename_component(level ${file} EXT)
        string(SUBSTRING ${level} 1 -1 level)
        if(level MATCHES "^[0-9]+$" AND NOT level GREATER DICT_SIZE)
          list(APPEND lists ${file})
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(SORT lists)
  set(${out} ${lists} PARENT_SCOPE)
endfunction()

if(DICT_LIST)
  # A relative name is the user's, from the folder cmake was started in; the
  # build runs elsewhere, and cmake may run again from there, so the cache
  # keeps the full path.
  execute_process(COMMAND sh -c pwd OUTPUT_VARIABLE start_dir
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(word_lists "")
  foreach(file ${DICT_LIST})
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${start_dir}")
    list(APPEND word_lists "${file}")
  endforeach()
  set(DICT_LIST "${word_lists}" CACHE STRING
      "Plain word lists (;-separated) to make the dictionary from instead of scowl's"
      FORCE)
  foreach(file ${word_lists})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "Word list ${file} (DICT_LIST) not found")
    endif()
  endforeach()
else()
  scowl_lists(word_lists)
  if(NOT word_lists)
    message(FATAL_ERROR "No scowl word lists for spelling ${DICT_SPELLING} up to "
            "size ${DICT_SIZE} in ${SCOWL_DIR}: install the Debian package scowl "
            "(make deps), or pass -DDICT_LIST=<your list>")
  endif()
endif()

set(DICT_DIR ${RUN_DIR}/.dictionary)
add_custom_command(OUTPUT ${DICT_DIR}/DICTIONARY
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DICT_DIR}
  COMMAND mkdict -v -o ${DICT_DIR}/DICTIONARY ${word_lists}
  DEPENDS mkdict ${word_lists}
  COMMENT "Making the dictionary"
  VERBATIM)
add_custom_command(OUTPUT ${DICT_DIR}/SUPP
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DICT_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${DICT_DIR}/SUPP
  COMMENT "Making an empty supplementary word file"
  VERBATIM)
add_custom_target(dictionary ALL
  DEPENDS ${DICT_DIR}/DICTIONARY ${DICT_DIR}/SUPP)
