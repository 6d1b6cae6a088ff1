# The word files: mkdict turns word lists into the run folder's main word
# file DICTIONARY and the large list LARGE. By default the lists are Debian's
# scowl lists of words, words with a capital and proper names, in every
# spelling of DICT_SPELLINGS, up to DICT_DEFAULT_SIZE for DICTIONARY and
# DICT_LARGE_SIZE for LARGE; abbreviations and contractions are left out.
# DICT_LIST and DICT_LARGE_LIST, when set, name plain lists to use instead.
# The supplementary file SUPP is the player's alone: the build neither makes
# nor names it (an output would go with cmake's own clean), and the engine
# reads on without it.
add_executable(mkdict ${CMAKE_CURRENT_SOURCE_DIR}/mkdict.cpp)
target_link_libraries(mkdict PRIVATE wholefile)

set(SCOWL_DIR /usr/share/dict/scowl CACHE PATH "Where scowl's word lists are")
# The settings of the earlier single american list would linger in old
# build folders' caches under these names.
unset(DICT_SPELLING CACHE)
unset(DICT_SIZE CACHE)
set(DICT_SPELLINGS "american;british" CACHE STRING
    "Spellings of the word lists (;-separated): american, british, british_z, canadian, australian")
set(DICT_DEFAULT_SIZE 60 CACHE STRING
    "Size of DICTIONARY, a scowl level: 10 20 35 40 50 55 60 70 80 95")
set(DICT_LARGE_SIZE 70 CACHE STRING "Size of LARGE, a scowl level")
set(DICT_LIST "" CACHE STRING
    "Plain word lists (;-separated) to make DICTIONARY from instead of scowl's")
set(DICT_LARGE_LIST "" CACHE STRING
    "Plain word lists (;-separated) to make LARGE from instead of scowl's")
set(spellings american british british_z canadian australian)
set(sizes 10 20 35 40 50 55 60 70 80 95)
set_property(CACHE DICT_DEFAULT_SIZE DICT_LARGE_SIZE PROPERTY STRINGS ${sizes})
foreach(spelling ${DICT_SPELLINGS})
  if(NOT spelling IN_LIST spellings)
    set(bad_spelling ${spelling})
  endif()
endforeach()
if(bad_spelling OR NOT DICT_SPELLINGS OR NOT DICT_DEFAULT_SIZE IN_LIST sizes
   OR NOT DICT_LARGE_SIZE IN_LIST sizes)
  list(JOIN spellings " " spellings)
  list(JOIN sizes " " sizes)
  message(FATAL_ERROR "DICT_SPELLINGS must list some of: ${spellings}; "
          "DICT_DEFAULT_SIZE and DICT_LARGE_SIZE be one of: ${sizes}")
endif()

# scowl_lists(OUT SIZE [CATEGORY...]): the scowl files of the chosen
# spellings up to SIZE, of the categories (by default words, words with a
# capital and proper names). Common spelling variants (archeology beside
# archaeology) come along, as in wamerican.
function(scowl_lists out size)
  set(categories ${ARGN})
  if(NOT categories)
    set(categories words upper proper-names)
  endif()
  set(lists "")
  foreach(spelling ${DICT_SPELLINGS})
    if(spelling STREQUAL american)
      set(variant variant_1)
    else()
      set(variant ${spelling}_variant_1)
    endif()
    foreach(part english ${spelling} ${variant})
      foreach(category ${categories})
        file(GLOB found ${SCOWL_DIR}/${part}-${category}.*)
        foreach(file ${found})
          get_filename_component(level ${file} EXT)
          string(SUBSTRING ${level} 1 -1 level)
          if(level MATCHES "^[0-9]+$" AND NOT level GREATER size)
            list(APPEND lists ${file})
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES lists)
  list(SORT lists)
  if(NOT lists AND NOT ARGN)
    message(FATAL_ERROR "No scowl word lists for ${DICT_SPELLINGS} up to "
            "size ${size} in ${SCOWL_DIR}: install the Debian package scowl "
            "(make deps), or pass -DDICT_LIST=<your list>")
  endif()
  set(${out} ${lists} PARENT_SCOPE)
endfunction()

# word_lists(OUT VAR SIZE): the plain lists named by the cache variable VAR
# when set, else scowl's up to SIZE. A relative name is the user's, from the
# folder cmake was started in; the build runs elsewhere, and cmake may run
# again from there, so the cache keeps the full path.
function(word_lists out var size)
  if(${var})
    execute_process(COMMAND sh -c pwd OUTPUT_VARIABLE start_dir
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(plain "")
    foreach(file ${${var}})
      get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${start_dir}")
      if(NOT EXISTS ${file})
        message(FATAL_ERROR "Word list ${file} (${var}) not found")
      endif()
      list(APPEND plain "${file}")
    endforeach()
    get_property(help CACHE ${var} PROPERTY HELPSTRING)
    set(${var} "${plain}" CACHE STRING "${help}" FORCE)
    set(${out} ${plain} PARENT_SCOPE)
  else()
    scowl_lists(lists ${size})
    set(${out} ${lists} PARENT_SCOPE)
  endif()
endfunction()

word_lists(default_lists DICT_LIST ${DICT_DEFAULT_SIZE})
word_lists(large_lists DICT_LARGE_LIST ${DICT_LARGE_SIZE})

set(WORDNET_DIR /usr/share/wordnet CACHE PATH
    "Where WordNet's database is (Debian's wordnet-base)")
set(HAVE_WORDNET OFF)
if(EXISTS ${WORDNET_DIR}/index.noun)
  set(HAVE_WORDNET ON)
endif()

# clipped_options(OUT VAR SIZE): mkdict's options that keep the clipped
# words of scowl's abbreviation lists up to SIZE (app, intro): whose plural
# is in scowl's words up to 80, or that WordNet has. None for plain lists.
function(clipped_options out var size)
  set(options "")
  if(NOT ${var})
    scowl_lists(abbreviations ${size} abbreviations)
    scowl_lists(plurals 80 words)
    foreach(file ${abbreviations})
      list(APPEND options -c ${file})
    endforeach()
    foreach(file ${plurals})
      list(APPEND options -p ${file})
    endforeach()
    if(HAVE_WORDNET)
      list(APPEND options -w ${WORDNET_DIR})
    endif()
  endif()
  set(${out} ${options} PARENT_SCOPE)
endfunction()
clipped_options(default_clipped DICT_LIST ${DICT_DEFAULT_SIZE})
clipped_options(large_clipped DICT_LARGE_LIST ${DICT_LARGE_SIZE})

set(DICT_DIR ${RUN_DIR}/.dictionary)
# word_file(NAME CLIPPED_OPTIONS LISTS...): mkdict makes the word file NAME
# from LISTS.
function(word_file name clipped)
  set(inputs ${ARGN})
  foreach(option ${${clipped}})
    if(option MATCHES "^/.*[0-9]$")
      list(APPEND inputs ${option})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${DICT_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DICT_DIR}
    COMMAND mkdict -v -o ${DICT_DIR}/${name} ${${clipped}} ${ARGN}
    DEPENDS mkdict ${inputs}
    COMMENT "Making the word list ${name}"
    VERBATIM)
endfunction()
word_file(DICTIONARY default_clipped ${default_lists})
# LARGE holds every word of DICTIONARY, whatever the sizes or lists chosen:
# DICTIONARY is one of its lists. A name there that LARGE's lists also have
# as a word (Bach, bach) is written once, in lower case, as any word written
# both ways is; and a word there is no name in LARGE (abs, Abs).
word_file(LARGE large_clipped ${large_lists} ${DICT_DIR}/DICTIONARY)
# scowl's notice must go with every copy of lists made from it.
set(SCOWL_LICENSE /usr/share/doc/scowl/copyright CACHE FILEPATH
    "scowl's licence, which goes with word files made from its lists")
file(REMOVE ${RUN_DIR}/SCOWL-LICENSE)
if((NOT DICT_LIST OR NOT DICT_LARGE_LIST) AND EXISTS ${SCOWL_LICENSE})
  configure_file(${SCOWL_LICENSE} ${RUN_DIR}/SCOWL-LICENSE COPYONLY)
endif()
# The definitions of `wordmill -D` and the words `-H` hides: mkdefs makes
# them from WordNet (Debian's wordnet-base) for the words of both lists,
# with WordNet's licence beside them. Without WordNet the build goes on
# without them, and says so.
set(WORDNET_LICENSE /usr/share/doc/wordnet-base/copyright CACHE FILEPATH
    "WordNet's licence, which goes with the definitions")
add_executable(mkdefs ${CMAKE_CURRENT_SOURCE_DIR}/mkdefs.cpp)
target_link_libraries(mkdefs PRIVATE wholefile)
# The definitions file's layout, shared with the engine.
target_include_directories(mkdefs PRIVATE ${PROJECT_SOURCE_DIR}/engine)
# The words Family (-H) hides beyond WordNet's labels: mkhide takes those
# Hunspell's dictionary (Debian's hunspell-en-us) marks never to suggest,
# with all their forms, and the reviewed list family-hide.txt; mkdefs puts
# them in the definitions file.
add_executable(mkhide ${CMAKE_CURRENT_SOURCE_DIR}/mkhide.cpp)
target_include_directories(mkhide PRIVATE ${PROJECT_SOURCE_DIR}/engine)
target_link_libraries(mkhide PRIVATE wholefile)
set(HUNSPELL_DIC /usr/share/hunspell/en_US.dic CACHE FILEPATH
    "A Hunspell dictionary whose never-suggest words -H hides (its .aff beside it)")
set(FAMILY_LIST ${CMAKE_CURRENT_SOURCE_DIR}/family-hide.txt)
set(HIDE_LIST ${CMAKE_CURRENT_BINARY_DIR}/family-hidden)
set(hunspell_options "")
set(hunspell_files "")
if(EXISTS ${HUNSPELL_DIC})
  set(hunspell_options -d ${HUNSPELL_DIC})
  string(REGEX REPLACE "[.]dic$" ".aff" hunspell_aff ${HUNSPELL_DIC})
  set(hunspell_files ${HUNSPELL_DIC} ${hunspell_aff})
else()
  message(WARNING "No Hunspell dictionary at ${HUNSPELL_DIC} (install Debian's "
          "hunspell-en-us, or set HUNSPELL_DIC): -H hides WordNet's and the "
          "reviewed list's words alone")
endif()
add_custom_command(OUTPUT ${HIDE_LIST}
  COMMAND mkhide -o ${HIDE_LIST} ${hunspell_options} ${FAMILY_LIST}
  DEPENDS mkhide ${FAMILY_LIST} ${hunspell_files}
  COMMENT "Making the list of words Family hides"
  VERBATIM)
set(DEFINITIONS "")
if(HAVE_WORDNET)
  set(DEFINITIONS ${RUN_DIR}/definitions)
  add_custom_command(OUTPUT ${DEFINITIONS}
    COMMAND mkdefs -v -w ${WORDNET_DIR} -x ${HIDE_LIST} -o ${DEFINITIONS}
      ${DICT_DIR}/DICTIONARY ${DICT_DIR}/LARGE
    DEPENDS mkdefs ${HIDE_LIST} ${DICT_DIR}/DICTIONARY ${DICT_DIR}/LARGE
    COMMENT "Making the definitions from WordNet"
    VERBATIM)
  if(EXISTS ${WORDNET_LICENSE})
    configure_file(${WORDNET_LICENSE} ${RUN_DIR}/WORDNET-LICENSE COPYONLY)
  endif()
else()
  message(WARNING "No WordNet in ${WORDNET_DIR} (install Debian's "
          "wordnet-base, or set WORDNET_DIR): the build makes no definitions, "
          "so wordmill -D finds none and -H hides the HIDE file's words alone")
endif()
# The hide list goes with them: the tests read it.
data_target(dictionary ${DICT_DIR}/DICTIONARY ${DICT_DIR}/LARGE ${HIDE_LIST}
  ${DEFINITIONS})
# The install rules stand in the top folder.
set(DEFINITIONS "${DEFINITIONS}" PARENT_SCOPE)
set(HIDE_LIST "${HIDE_LIST}" PARENT_SCOPE)
