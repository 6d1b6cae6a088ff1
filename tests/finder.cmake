# Word-finder tests: Gridwise on SDL's dummy video driver, its search runner
# against stand-in engine scripts, and (labelled e2e) the whole system in a
# real X server.
add_executable(finder_tests
  finder/main.cpp finder/FinderTest.cpp finder/ButtonsTest.cpp
  finder/DrawingTest.cpp finder/RunnerTest.cpp finder/DescriptorsTest.cpp
  finder/SettingsTest.cpp finder/MeaningTest.cpp finder/HelpTest.cpp)
target_include_directories(finder_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/finder)
target_link_libraries(finder_tests PRIVATE finder frame GTest::gtest)
gtest_discover_tests(finder_tests
  TEST_PREFIX "finder."
  PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=dummy
  DISCOVERY_TIMEOUT 30)

# The engine runs and the search's list without SDL: no display, no font.
add_executable(runner_tests finder/EngineRunTest.cpp finder/SettingTableTest.cpp)
target_link_libraries(runner_tests PRIVATE runner GTest::gtest_main)
gtest_discover_tests(runner_tests TEST_PREFIX "runner.")

# The descriptor calls again as built where the C library and its headers
# lack pipe2 and close_range: the fallbacks alone.
add_executable(descriptors_fallback_tests
  finder/DescriptorsTest.cpp ${PROJECT_SOURCE_DIR}/finder/Descriptors.cpp)
target_compile_definitions(descriptors_fallback_tests PRIVATE NO_CLOSE_RANGE)
target_include_directories(descriptors_fallback_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(descriptors_fallback_tests PRIVATE GTest::gtest_main)
gtest_discover_tests(descriptors_fallback_tests TEST_PREFIX "fallback.")

# The real 2wordmill started from another folder, on the dummy driver.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME finder.elsewhere
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/finder/elsewhere.sh ${RUN_DIR})
endif()

# The real 2wordmill and wordmill in the run folder, driven in Xvfb (a
# build for the frame buffer alone cannot draw there).
if(NOT WORDMILL_NO_X11)
  add_test(NAME finder.e2e
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run.sh ${TESTED_RUN_DIR})
  set_tests_properties(finder.e2e PROPERTIES LABELS e2e TIMEOUT 300)
  # The window at whole scales on desktops of several sizes.
  add_test(NAME finder.scale
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scale.sh ${TESTED_RUN_DIR})
  set_tests_properties(finder.scale PROPERTIES LABELS e2e TIMEOUT 300)
endif()

# The real 2wordmill with nothing to show it on, in clean environments.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME finder.nodisplay
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/finder/nodisplay.sh ${RUN_DIR})
endif()
