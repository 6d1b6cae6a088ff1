// Masks: shaping a mask once, and matching words against it.
#include "masks.h"

#include <string.h>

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
