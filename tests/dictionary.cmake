# The dictionary maker, run on a small word list.
add_test(NAME dictionary.mkdict
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/mkdict_test.sh ${TESTED_MKDICT})
# The word lists the build made, through the engine.
add_test(NAME dictionary.lists
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/lists_test.sh ${TESTED_RUN_DIR} ${TESTED_MKDICT})
