# Frame tests: the real frame classes on SDL's dummy video driver, and the
# data files the build draws into the run folder.
add_executable(frame_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/frame/AppTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/frame/AssetsTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/frame/ControlsTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/frame/FontTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/frame/KeyLearnerTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/frame/KeyMapTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/frame/ScreenTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/frame/WaitTest.cpp)
target_link_libraries(frame_tests PRIVATE frame GTest::gtest_main)
target_compile_definitions(frame_tests PRIVATE RUN_DIR="${RUN_DIR}")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  target_compile_definitions(frame_tests PRIVATE TESTS_UNDER_EMULATOR)
endif()
add_dependencies(frame_tests assets)
gtest_discover_tests(frame_tests
  PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=dummy LABELS frame TIMEOUT 60)

# The window's scale as an application keeps it, on SDL's X11 driver in an
# Xvfb of its own (a build for the frame buffer alone cannot open one).
if(NOT WORDMILL_NO_X11 AND NOT CMAKE_CROSSCOMPILING)
  add_executable(window_tests ${CMAKE_CURRENT_SOURCE_DIR}/frame/WindowTest.cpp)
  target_link_libraries(window_tests PRIVATE frame GTest::gtest_main)
  add_test(NAME frame.window
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/frame/window.sh $<TARGET_FILE:window_tests>)
  set_tests_properties(frame.window PROPERTIES LABELS e2e TIMEOUT 120)
endif()
