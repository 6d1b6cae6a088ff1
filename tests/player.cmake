# What the player wrote into a run folder outlasts the cleaning targets.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME player.clean
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/player/clean_test.sh ${PROJECT_SOURCE_DIR})
  set_tests_properties(player.clean PROPERTIES TIMEOUT 120)
endif()
