# The front end's data files: mkfont draws the 8x8 "font" (from the front
# end's own letters, frame/Glyphs.cpp) and mkbmp the background
# "2wordmill.bmp" (from a picture in its source), into
# the run folder beside the programs. mkbmp has SDL write the bitmap.
add_executable(mkfont ${CMAKE_CURRENT_SOURCE_DIR}/mkfont.cpp
  ${PROJECT_SOURCE_DIR}/frame/Glyphs.cpp)
target_include_directories(mkfont PRIVATE ${PROJECT_SOURCE_DIR})
add_executable(mkbmp ${CMAKE_CURRENT_SOURCE_DIR}/mkbmp.cpp)
target_include_directories(mkbmp PRIVATE ${SDL_INCLUDE_DIR})
target_link_libraries(mkbmp PRIVATE ${SDL_LIBRARY})

add_custom_command(OUTPUT ${RUN_DIR}/font
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RUN_DIR}
  COMMAND mkfont ${RUN_DIR}/font
  DEPENDS mkfont
  COMMENT "Drawing the font"
  VERBATIM)
add_custom_command(OUTPUT ${RUN_DIR}/2wordmill.bmp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RUN_DIR}
  COMMAND mkbmp ${RUN_DIR}/2wordmill.bmp
  DEPENDS mkbmp
  COMMENT "Drawing the background bitmap"
  VERBATIM)
data_target(assets ${RUN_DIR}/font ${RUN_DIR}/2wordmill.bmp)
