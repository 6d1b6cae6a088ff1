# The dictionary maker, run on a small word list.
add_test(NAME dictionary.mkdict
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dictionary/mkdict_test.sh ${TESTED_MKDICT})
