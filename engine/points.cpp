// Points: the tile values, and a word's points from a rack.
#include "points.h"

const unsigned char tile_value[26] = {1, 3, 3, 2,  1, 4, 2, 4, 1, 8, 5, 1, 3,
                                      1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};

int word_points(const char *text, const letter_bag *rack)
{
	int have[26], points = 0;
	for (int i = 0; i < 26; i++)
		have[i] = rack ? rack->count['a' + i] : 1;
	for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
		if (!is_az(*p) || have[*p - 'a'] <= 0)
			continue;
		if (rack)
			have[*p - 'a']--;
		points += tile_value[*p - 'a'];
	}
	return points;
}
