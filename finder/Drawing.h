// Drawing: the word-finder picture, painted whole from the screen's state
// (and the list's text, which the state stamps). It changes nothing.
#pragma once

class Font;
class Image;
class ResultList;
class Screen;
struct ScreenState;

void drawScreen(Screen &screen, const Font &font, const Image &background,
                const ScreenState &state, const ResultList &list);
