// The display's own key repeat, kept out of the button states: a held key
// must stay one press until its release, because L and R repeat by the
// clock from that press (Controls).
#pragma once

// Asks the display to stop reporting its repeats of a held key as releases
// and presses. Call once the video mode is set. Displays that send no such
// events (the console's frame buffer, SDL's dummy driver) need nothing.
void ignoreDisplayKeyRepeat();
