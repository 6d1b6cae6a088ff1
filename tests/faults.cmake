# Fault tests: the front end's search runner against stand-in engines that
# misbehave, on SDL's dummy video driver. They share the word-finder tests'
# fixture and entry. A runner that blocks makes a case fail after half a
# minute by the clock; the timeout is the last guard.
add_executable(faults_tests
  finder/main.cpp finder/FinderTest.cpp faults/RunnerFaultTest.cpp)
target_include_directories(faults_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/finder)
target_link_libraries(faults_tests PRIVATE finder frame GTest::gtest)
gtest_discover_tests(faults_tests
  TEST_PREFIX "faults."
  PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=dummy TIMEOUT 120
  DISCOVERY_TIMEOUT 30)
