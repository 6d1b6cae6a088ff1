# The dictionary maker, run on a small word list.
add_test(NAME dictionary.mkdict
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/mkdict_test.sh ${TESTED_MKDICT})
# The definitions maker on a small WordNet, and -D and -H on what it makes.
add_test(NAME dictionary.mkdefs
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/mkdefs_test.sh ${TESTED_MKDEFS}
    ${TESTED_RUN_DIR}/wordmill)
# The hide list's maker on a small Hunspell dictionary.
add_test(NAME dictionary.mkhide
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/mkhide_test.sh ${TESTED_MKHIDE})
# What -H hides of the lists the build made, and what it keeps.
add_test(NAME dictionary.family
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/family_test.sh ${TESTED_RUN_DIR}
    ${HIDE_LIST})
# -D's base forms and parts of speech on the definitions the build made,
# against a table taken from WordNet's wn.
add_test(NAME dictionary.morphy
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/morphy_test.sh ${TESTED_RUN_DIR})
# The word lists the build made, through the engine.
add_test(NAME dictionary.lists
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/lists_test.sh ${TESTED_RUN_DIR} ${TESTED_MKDICT})
# LARGE holds every word of DICTIONARY.
add_test(NAME dictionary.superset
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/superset_test.sh ${TESTED_RUN_DIR})
# A relative DICT_LIST, in a build of its own.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME dictionary.relative_list
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/relative_list.sh ${PROJECT_SOURCE_DIR})
  set_tests_properties(dictionary.relative_list PROPERTIES TIMEOUT 300)
endif()
# Searches and -D read the files one rule finds, HIDE and definitions too.
add_test(NAME dictionary.locator
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/locator_test.sh ${TESTED_MKDEFS}
    ${TESTED_RUN_DIR}/wordmill)
