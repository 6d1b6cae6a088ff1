# Engine tests: GoogleTest cases that run the real wordmill binary on small
# fixture dictionaries in temporary folders, and compare its searches with a
# plain model of them on random inputs.
add_executable(engine_tests
  engine/WordmillRun.cpp
  engine/Differential.cpp
  engine/reference.cpp
  engine/CommandLineTest.cpp
  engine/LoadingTest.cpp
  engine/HostileFilesTest.cpp
  engine/DefinitionsFileTest.cpp
  engine/FamilyTest.cpp
  engine/LookupTest.cpp
  engine/AnagramTest.cpp
  engine/AnagramDifferentialTest.cpp
  engine/LookupDifferentialTest.cpp
  engine/SequenceTest.cpp
  engine/OptionsTest.cpp
  engine/OptionsDifferentialTest.cpp
  engine/HelpTest.cpp
)
target_link_libraries(engine_tests PRIVATE GTest::gtest_main)
target_compile_definitions(engine_tests PRIVATE WORDMILL_PATH="$<TARGET_FILE:wordmill>"
  WORDMILL_DATA_FROM_BIN="${WORDMILL_DATA_FROM_BIN}"
  WORDMILL_VERSION="${PROJECT_VERSION}")
add_dependencies(engine_tests wordmill)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  target_compile_definitions(engine_tests PRIVATE WORDMILL_EMULATOR="${emulator}")
endif()
gtest_discover_tests(engine_tests PROPERTIES LABELS engine)
