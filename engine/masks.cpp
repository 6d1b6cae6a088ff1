// Masks: shaping a mask once, and matching words against it.
#include "masks.h"

#include <string.h>

const unsigned char tile_value[26] = {1, 3, 3, 2,  1, 4, 2, 4, 1, 8, 5, 1, 3,
                                      1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};

int shape_mask(char *mask)
{
	static const char vmask[] = "abcdefghijklmnopqrstuvwxyz+*";
	int len = (int)strlen(mask);
	for (int i = 0; i < len; i++) {
		mask[i] = (char)lower(mask[i]);
		if (mask[i] == '?')
			mask[i] = '+';
		if (!strchr(vmask, mask[i]))
			return i;
		if (mask[i] == '*' && (mask[i + 1] == '+' || mask[i + 1] == '?')) {
			mask[i] = '+';
			mask[i + 1] = '*';
		}
	}
	return -1;
}
